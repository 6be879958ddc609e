#include "engine/data/field_table.h"
#include "tests/engine/anim/anim_test_fixture.h"

namespace engine::test {

ENGINE_DEFINE_TYPE(Curtain, Behaviour) {
  fields.Field("alpha", &Curtain::alpha)
      .Field("tint", &Curtain::tint)
      .Field("offset", &Curtain::offset);
}

}  // namespace engine::test
