#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"

namespace engine {

class Scene;
class Lifecycle;

// What an object is spared; the bits combine. Surviving a scene load and being left out of a
// saved scene are separate: a framework host object usually wants both, and hidden as well.
enum class ObjectFlags : std::uint32_t {
  None = 0,
  Hidden = 1,           // left out of views of the hierarchy
  NotSaved = 2,         // never written into a scene file
  KeptAcrossLoads = 4,  // moves to the kept scene when the loaded scenes are replaced
  HiddenKeptNotSaved = 7,
};
constexpr ObjectFlags operator|(ObjectFlags a, ObjectFlags b) {
  return static_cast<ObjectFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAll(ObjectFlags flags, ObjectFlags wanted) {
  return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(wanted)) ==
         static_cast<std::uint32_t>(wanted);
}

// A node of a scene's hierarchy. It owns its components (the first is always its transform)
// and its children; its scene owns it, or its parent does.
class SceneObject : public Object {
  ENGINE_TYPE(SceneObject)

 public:
  // Made only through Scene::CreateObject, a clone or a data file; the object is then placed.
  explicit SceneObject(std::string objectName = "New Object",
                       std::unique_ptr<Transform> transform = nullptr);
  ~SceneObject() override;

  std::string name;
  std::string tag;  // empty: no tag
  ObjectFlags flags = ObjectFlags::None;

  bool activeSelf() const { return activeSelf_; }
  // Active itself, all its ancestors active, and in a scene that runs (not a template).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Scene* scene() const { return scene_; }
  Transform& transform() const { return *transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(FindComponent(T::StaticType()));
  }
  Component* FindComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (c->Type().IsA(T::StaticType()) && !c->IsDestroyRequested())
        found.push_back(static_cast<T*>(c.get()));
    }
    return found;
  }
  // Depth first, this object first; inactive objects only when asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(FindComponentInChildren(T::StaticType(), includeInactive));
  }
  Component* FindComponentInChildren(const TypeInfo& type, bool includeInactive) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(T::StaticType(), includeInactive,
                      [&](Component* c) { found.push_back(static_cast<T*>(c)); });
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // This object's path from its root, names joined by '/'.
  std::string Path() const;

 private:
  friend class Transform;
  friend class Scene;
  friend class Lifecycle;
  friend class Cloner;

  template <class F>
  void CollectInChildren(const TypeInfo& type, bool includeInactive, F&& emit) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (c->Type().IsA(type) && !c->IsDestroyRequested()) emit(c.get());
    }
    for (const auto& child : children_)
      child->CollectInChildren(type, includeInactive, emit);
  }

  static void SetSceneRecursive(SceneObject& object, Scene* scene);

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
