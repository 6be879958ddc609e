/*
 * Ties each object to its shared life record: construction points it at the object, destruction
 * clears it, so handles answer none.
 */
#include "engine/core/object.h"

#include "engine/core/type_info.h"

namespace engine {

Object::Object() : life_(std::make_shared<ObjectLife>()) {
  life_->object = this;
}

Object::~Object() {
  life_->object = nullptr;
}

const TypeInfo& Object::StaticType() {
  static const TypeInfo info("Object", nullptr, nullptr);
  return info;
}

const TypeInfo& Object::Type() const {
  return StaticType();
}

}  // namespace engine
