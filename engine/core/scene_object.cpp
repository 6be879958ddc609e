/*
 * Holds one node of the scene tree with its components and children, both owned. The constructor
 * guarantees a transform as the first component. Adding a component or changing the active flag
 * updates the object first and then tells Lifecycle, so hooks see the new state.
 */
#include "engine/core/scene_object.h"

#include "engine/core/hierarchy_changes.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(SceneObject, Object) {}

SceneObject::SceneObject(std::string objectName, std::unique_ptr<Transform> transform)
    : name(std::move(objectName)) {
  if (!transform) transform = std::make_unique<Transform>();
  transform->owner_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
  NoteHierarchyChange();
  // Children go first so that nothing below points at a half-destroyed parent.
  children_.clear();
  // Removes components from the back, so those added later go before the ones they were added
  // after, and the transform from the constructor goes last.
  while (!components_.empty())
    components_.pop_back();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Lifecycle::Refresh(*this);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component* added = component.get();
  added->owner_ = this;
  components_.push_back(std::move(component));
  Lifecycle::OnComponentAdded(*added);
  return added;
}

// Gives null for a type that cannot be created or is not a component; that check is what makes the
// downcast below valid.
Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.CanCreate() || !type.IsA(Component::StaticType())) return nullptr;
  std::unique_ptr<Object> object = type.Create();
  return AddComponent(std::unique_ptr<Component>(static_cast<Component*>(object.release())));
}

Component* SceneObject::FindComponent(const TypeInfo& type) const {
  for (const auto& c : components_) {
    if (c->Type().IsA(type) && !c->IsDestroyRequested()) return c.get();
  }
  return nullptr;
}

// Depth first, the object's own components before its children. Without `includeInactive` an
// inactive object cuts off its whole branch.
Component* SceneObject::FindComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (Component* own = FindComponent(type)) return own;
  for (const auto& child : children_) {
    if (Component* found = child->FindComponentInChildren(type, includeInactive)) return found;
  }
  return nullptr;
}

// Names from the root down, joined by slashes: a Hand under Arm under Body gives "Body/Arm/Hand".
std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

void SceneObject::SetSceneRecursive(SceneObject& object, Scene* scene) {
  object.scene_ = scene;
  for (auto& child : object.children_)
    SetSceneRecursive(*child, scene);
}

}  // namespace engine
