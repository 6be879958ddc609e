/*
 * Keeps the loaded scenes and one kept scene, and replaces the former on a load. LoadScene
 * switches at once, or queues the prepared scene when called within a step; LoadSceneAsync queues
 * only the name. ProcessPendingLoads takes queued requests through Prepare and then Activate,
 * which moves flagged roots to the kept scene, destroys the rest and starts the new scene.
 * Searches walk the loaded scenes before the kept one, and ObjectsOfType caches its answers
 * against the hierarchy change count.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/core/hierarchy_changes.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_error.h"
#include "engine/data/scene_file.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), kept_(std::make_unique<Scene>("KeptAcrossLoads", true)) {
  // An empty running scene from the start, so that `active_` points at a scene before any file is
  // loaded.
  loaded_.push_back(std::make_unique<Scene>("Untitled", true));
  active_ = loaded_.back().get();
}

SceneManager::~SceneManager() = default;

// "cave" becomes scenes/cave.scene.json under the asset root, while "maps/cave.json" is returned
// as it stands.
std::string SceneManager::ResolvePath(const std::string& nameOrPath) const {
  if (nameOrPath.ends_with(".json")) return nameOrPath;
  return (engine_.assets().root() / "scenes" / (nameOrPath + ".scene.json")).string();
}

// Only a DataError is turned into a null result; other exceptions pass through to the caller.
std::unique_ptr<Scene> SceneManager::Prepare(const std::string& nameOrPath) {
  try {
    return LoadSceneFile(ResolvePath(nameOrPath));
  } catch (const DataError& error) {
    lastError_ = error.what();
    LogError(lastError_);
    return nullptr;
  }
}

// The file is read before the step check, so a bad file returns false at once even when the switch
// itself is put off.
bool SceneManager::LoadScene(const std::string& nameOrPath) {
  std::unique_ptr<Scene> scene = Prepare(nameOrPath);
  if (!scene) return false;
  if (engine_.inStep()) {
    // Replacing scenes under a running hook would pull its object away: the next frame's
    // start does it.
    auto load = std::make_shared<AsyncSceneLoad>();
    load->nameOrPath_ = nameOrPath;
    load->prepared_ = std::move(scene);
    pending_.push_back(std::move(load));
    return true;
  }
  Activate(std::move(scene));
  return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& nameOrPath) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->nameOrPath_ = nameOrPath;
  pending_.push_back(load);
  return load;
}

// A request given by name needs two calls: the first prepares it, a later one activates it. One
// queued by LoadScene is already prepared and can activate on the first call.
void SceneManager::ProcessPendingLoads() {
  // Indexed because hooks run by Activate may queue further loads and reallocate the list.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    AsyncSceneLoad& load = *pending_[i];
    if (!load.prepared_) {
      load.prepared_ = Prepare(load.nameOrPath_);
      if (!load.prepared_) {
        load.failed_ = true;
        load.done_ = true;
      }
      continue;  // activation comes on a later frame
    }
    if (load.allowSceneActivation) {
      Activate(std::move(load.prepared_));
      load.done_ = true;
      break;  // one activation a frame; later requests wait for the next
    }
  }
  std::erase_if(pending_, [](const auto& load) { return load->done_; });
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  for (auto& old : loaded_) {
    // Objects flagged to be kept survive the switch in the kept scene.
    for (std::size_t i = 0; i < old->roots_.size();) {
      // Release removes the root from the list, so the index moves on only past roots that stay:
      // with A kept and B not, B slides into slot 0 and is looked at next.
      SceneObject& root = *old->roots_[i];
      if (HasAll(root.flags, ObjectFlags::KeptAcrossLoads)) {
        kept_->Adopt(old->Release(root));
      } else {
        ++i;
      }
    }
    while (!old->roots_.empty())
      Lifecycle::DestroyObjectNow(*old->roots_.front());
  }
  loaded_.clear();
  loaded_.push_back(std::move(scene));
  active_ = loaded_.back().get();
  // Must come before Refresh, since objects get their hooks only in a running scene.
  active_->SetRunning(true);
  std::vector<SceneObject*> roots;
  for (const auto& root : active_->roots_)
    roots.push_back(root.get());
  Lifecycle::Refresh(roots);
  // Set before the call, so a scene switch made inside the callback does not call it again.
  if (!firstLoadDone_) {
    firstLoadDone_ = true;
    if (onFirstLoad_) onFirstLoad_();
  }
}

// A child cannot move alone, so its whole tree goes. Nothing happens if the tree is already kept
// or belongs to no scene.
void SceneManager::KeepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent())
    root = root->parent();
  if (root->scene() == kept_.get() || !root->scene()) return;
  kept_->Adopt(root->scene()->Release(*root));
}

void SceneManager::MoveToScene(SceneObject& object, Scene& scene) {
  SceneObject* root = &object;
  while (root->parent())
    root = root->parent();
  if (root->scene() == &scene || !root->scene()) return;
  scene.Adopt(root->scene()->Release(*root));
}

bool SceneManager::ForEachRunningObject(const std::function<bool(SceneObject&)>& visit) const {
  for (const auto& scene : loaded_) {
    if (!scene->ForEachObject(visit)) return false;
  }
  return kept_->ForEachObject(visit);
}

// In these visitors true means carry on. An inactive object is passed over, and the walk ends at
// the first match.
Component* SceneManager::FindFirstObjectOfType(const TypeInfo& type) const {
  Component* found = nullptr;
  ForEachRunningObject([&](SceneObject& object) {
    if (!object.activeInHierarchy()) return true;
    found = object.FindComponent(type);
    return found == nullptr;
  });
  return found;
}

std::vector<Component*> SceneManager::FindObjectsOfType(const TypeInfo& type) const {
  std::vector<Component*> found;
  ForEachRunningObject([&](SceneObject& object) {
    if (!object.activeInHierarchy()) return true;
    for (const auto& component : object.components()) {
      if (component->Type().IsA(type) && !component->IsDestroyRequested()) {
        found.push_back(component.get());
      }
    }
    return true;
  });
  return found;
}

// Keyed by the address of the TypeInfo, with one entry per type. A changed count refills the same
// vector, so a reference from an earlier call then shows the new answer.
const std::vector<Component*>& SceneManager::ObjectsOfType(const TypeInfo& type) const {
  const std::uint64_t changes = HierarchyChanges();
  for (TypeSearch& search : typeSearches_) {
    if (search.type != &type) continue;
    if (search.changes != changes) {
      search.found = FindObjectsOfType(type);
      search.changes = changes;
    }
    return search.found;
  }
  return typeSearches_.emplace_back(TypeSearch{&type, changes, FindObjectsOfType(type)}).found;
}

std::vector<SceneObject*> SceneManager::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  ForEachRunningObject([&](SceneObject& object) {
    if (object.activeInHierarchy() && !object.IsDestroyRequested() && object.tag == tag) {
      found.push_back(&object);
    }
    return true;
  });
  return found;
}

// Queued loads are dropped first, and the kept scene is emptied last. The emptied Scene objects
// remain, so `active_` still points at one.
void SceneManager::UnloadAll() {
  pending_.clear();
  for (auto& scene : loaded_) {
    while (!scene->roots_.empty())
      Lifecycle::DestroyObjectNow(*scene->roots_.front());
  }
  while (!kept_->roots_.empty())
    Lifecycle::DestroyObjectNow(*kept_->roots_.front());
}

}  // namespace engine
