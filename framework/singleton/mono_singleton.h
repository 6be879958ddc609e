#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

// Base of the managers: exactly one instance of T is meant to exist, reached through Instance.
// One pair of static fields per T. Instance finds a placed manager (active objects only) or
// creates one on a hidden object that is never saved and survives scene loads; it never
// answers none. A second placed T removes itself (the behaviour only) when created and leaves the
// registration as it was.
// A T that declares `static constexpr bool sceneBound = true` belongs to one scene's data: one
// made this way has none of it, and a warning line says so.
template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  static bool IsLive() { return _instanciated; }

  static T* Instance() {
    if (_instanciated) return _instance.Get();
    if (!_instance) _instance = engine::Engine::Get().scenes().FindFirstObjectOfType<T>();
    if (!_instance) {
      if constexpr (requires { T::sceneBound; }) {
        if (T::sceneBound) {
          engine::LogWarning(T::StaticType().Name() +
                             ": none in the loaded scenes; an empty one is made, without the "
                             "scene's objects");
        }
      }
      engine::SceneObject* holder =
          engine::Engine::Get().scenes().activeScene().CreateObject("New Object");
      holder->flags = engine::ObjectFlags::HiddenKeptNotSaved;
      holder->AddComponent<T>();  // its creation hook registers it
    }
    _instanciated = true;
    return _instance.Get();
  }

 protected:
  void OnCreate() override {
    if (!_instance) {
      _instance = static_cast<T*>(this);
      _instanciated = true;
    } else if (_instance.Get() != this) {
      engine::Destroy(this);
    }
  }

  // Only the registered instance clears the registration: a removed duplicate leaves it alone,
  // or the next lookup would miss a registered manager whose object is inactive.
  void OnDestroy() override {
    if (_instance && _instance.Get() != this) return;
    _instance = nullptr;
    _instanciated = false;
  }

 private:
  static inline engine::Ref<T> _instance;
  static inline bool _instanciated = false;
};
