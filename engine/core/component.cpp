/*
 * Forwards a component's transform and name to its owner, which must be set before either call.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Component, Object) {}

Transform& Component::transform() const {
  return owner_->transform();
}

const std::string& Component::name() const {
  return owner_->name;
}

}  // namespace engine
