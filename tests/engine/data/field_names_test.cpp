// A type may not declare a field under a key the data format itself uses in its entries: such a
// field could never be loaded and its dump would overwrite the key. The program stops at once.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/data/data_asset.h"
#include "engine/data/field_table.h"

namespace names_test {

class TypedBehaviour : public engine::Behaviour {
  ENGINE_TYPE(TypedBehaviour)

 public:
  int type = 0;
};
ENGINE_DEFINE_TYPE(TypedBehaviour, engine::Behaviour) {
  fields.Field("type", &TypedBehaviour::type);
}

class NamedAsset : public engine::DataAsset {
  ENGINE_TYPE(NamedAsset)

 public:
  std::string label;
};
ENGINE_DEFINE_TYPE(NamedAsset, engine::DataAsset) {
  fields.Field("name", &NamedAsset::label);
}

// "name" is free for components: an object entry's name is not theirs.
class NamedBehaviour : public engine::Behaviour {
  ENGINE_TYPE(NamedBehaviour)

 public:
  std::string label;
};
ENGINE_DEFINE_TYPE(NamedBehaviour, engine::Behaviour) {
  fields.Field("name", &NamedBehaviour::label);
}

TEST(FieldNamesDeathTest, AKeyOfTheFormatIsRefusedWhenTheTypeIsDeclared) {
  EXPECT_DEATH(TypedBehaviour::StaticType(),
               "type 'TypedBehaviour' declares a field named 'type', a key of the data format");
  EXPECT_DEATH(NamedAsset::StaticType(), "type 'NamedAsset' declares a field named 'name'");
  EXPECT_NE(NamedBehaviour::StaticType().FindField("name"), nullptr);
}

}  // namespace names_test
