/*
 * Describes types at run time: a TypeInfo links to its base and holds its own fields, and the
 * registry finds one by name. Types are compared by address, so each needs a single TypeInfo that
 * stays in place.
 */
#include "engine/core/type_info.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {

TypeInfo::TypeInfo(std::string name, const TypeInfo* base,
                   std::function<std::unique_ptr<Object>()> create)
    : name_(std::move(name)), base_(base), create_(std::move(create)) {
  if (base_) {
    ancestors_ = base_->ancestors_;
    ancestors_.push_back(base_);
  }
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  if (&other == this) return true;
  // `other` is an ancestor exactly when it stands at its own depth in this type's line.
  const std::size_t depth = other.ancestors_.size();
  // For a line A, B, C, C holds {A, B}; asking it about B looks at slot 1.
  return depth < ancestors_.size() && ancestors_[depth] == &other;
}

// The pointers lead into the types' own vectors, so a later AddField can leave them dangling.
std::vector<const FieldInfo*> TypeInfo::Fields() const {
  std::vector<const FieldInfo*> fields = base_ ? base_->Fields() : std::vector<const FieldInfo*>{};
  for (const FieldInfo& field : ownFields_)
    fields.push_back(&field);
  return fields;
}

// A type's own field hides a base's field of the same name.
const FieldInfo* TypeInfo::FindField(const std::string& name) const {
  for (const TypeInfo* type = this; type; type = type->base_) {
    for (const FieldInfo& field : type->ownFields_) {
      if (field.name == name) return &field;
    }
  }
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(const TypeInfo& type) {
  if (std::find(types_.begin(), types_.end(), &type) == types_.end()) types_.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  for (const TypeInfo* type : types_) {
    if (type->Name() == name) return type;
  }
  return nullptr;
}

}  // namespace engine
