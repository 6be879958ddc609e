#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/type_info.h"

namespace engine {

class SceneObject;

// Names behaviour methods that clips may call at their event moments. Register once at start
// (a module's Register...Types), e.g.
//   AnimationEvents::Register<LoadingCurtain>("OnCovered", &LoadingCurtain::OnCovered);
// Registering the same name for the same type again replaces the method.
class AnimationEvents {
 public:
  template <class T>
  static void Register(std::string name, void (T::*method)()) {
    Add(T::StaticType(), std::move(name),
        [method](Behaviour& behaviour) { (static_cast<T&>(behaviour).*method)(); });
  }

  // Calls the method registered as `name` on every enabled behaviour of `object` (not its
  // children) whose type, or the nearest base, registered it; answers how many were called.
  static int Send(SceneObject& object, std::string_view name);

 private:
  static void Add(const TypeInfo& type, std::string name, std::function<void(Behaviour&)> call);
};

}  // namespace engine
