#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace engine {

class SceneObject;
class Transform;

// Something attached to a scene object. The object owns it; it never outlives the object.
class Component : public Object {
  ENGINE_TYPE(Component)

 public:
  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class SceneObject;
  friend class Cloner;
  SceneObject* owner_ = nullptr;
};

}  // namespace engine
