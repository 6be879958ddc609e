/*
 * Owns a tree of objects through its roots and moves whole trees in and out. Adopt and Release are
 * the two ends of a transfer: Release gives up ownership without running hooks, and Adopt sets the
 * scene on the tree and then refreshes its lifecycle.
 */
#include "engine/core/scene.h"

#include "engine/core/hierarchy_changes.h"
#include "engine/core/lifecycle.h"

namespace engine {

Scene::Scene(std::string name, bool running) : name_(std::move(name)), running_(running) {}

Scene::~Scene() {
  NoteHierarchyChange();
  roots_.clear();
}

SceneObject* Scene::CreateObject(std::string name, std::unique_ptr<Transform> transform) {
  return Adopt(std::make_unique<SceneObject>(std::move(name), std::move(transform)));
}

SceneObject* Scene::FindRoot(std::string_view name) const {
  for (const auto& root : roots_) {
    if (root->name == name) return root.get();
  }
  return nullptr;
}

namespace {
// Parent before children. The size is read again each turn, so a child appended by `visit` is
// reached too.
bool Visit(SceneObject& object, const std::function<bool(SceneObject&)>& visit) {
  if (!visit(object)) return false;
  for (std::size_t i = 0; i < object.children().size(); ++i) {
    if (!Visit(*object.children()[i], visit)) return false;
  }
  return true;
}
}  // namespace

bool Scene::ForEachObject(const std::function<bool(SceneObject&)>& visit) const {
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    if (!Visit(*roots_[i], visit)) return false;
  }
  return true;
}

// The tree is linked to the scene and stored among the roots before Refresh, so hooks started
// there find it in place. Index 0 puts it first; an index past the end appends it.
SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> root, std::size_t index) {
  SceneObject* adopted = root.get();
  adopted->parent_ = nullptr;
  SceneObject::SetSceneRecursive(*adopted, this);
  if (index >= roots_.size()) {
    roots_.push_back(std::move(root));
  } else {
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
  }
  Lifecycle::Refresh(*adopted);
  return adopted;
}

// Gives null when `root` is not a root of this scene.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& root) {
  NoteHierarchyChange();
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == &root) {
      std::unique_ptr<SceneObject> owned = std::move(*it);
      roots_.erase(it);
      return owned;
    }
  }
  return nullptr;
}

}  // namespace engine
