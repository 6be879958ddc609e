#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class Engine;
class SceneManager;

// A scene load in progress. It prepares the scene over the frames after the request; with
// activation allowed, the next frame's start replaces the loaded scenes and sets `isDone`.
class AsyncSceneLoad {
 public:
  bool allowSceneActivation = true;
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  // The scene is read and held back until `allowSceneActivation` is set.
  bool waitsForActivation() const { return !done_ && prepared_; }

 private:
  friend class SceneManager;
  std::string nameOrPath_;
  std::unique_ptr<Scene> prepared_;
  bool done_ = false;
  bool failed_ = false;
};

// Loaded scenes, the active one and the kept-across-loads scene.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Scene names resolve to <asset root>/scenes/<name>.scene.json; a text ending in ".json" is
  // taken as a file path. Both loads replace every loaded scene and leave the kept scene alone.
  // A file that cannot be used is refused: the current scenes stay, lastError() says why.
  bool LoadScene(const std::string& nameOrPath);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& nameOrPath);
  const std::string& lastError() const { return lastError_; }

  Scene& activeScene() const { return *active_; }
  Scene& keptScene() const { return *kept_; }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return loaded_; }

  // Moves a root object (or the root of the given object) into the kept scene.
  void KeepAcrossLoads(SceneObject& object);
  // Moves a root object (or the root of the given object) into `scene`, last among its roots.
  void MoveToScene(SceneObject& object, Scene& scene);

  // Searches the loaded scenes, then the kept scene, depth first; inactive objects are skipped.
  Component* FindFirstObjectOfType(const TypeInfo& type) const;
  template <class T>
  T* FindFirstObjectOfType() const {
    return static_cast<T*>(FindFirstObjectOfType(T::StaticType()));
  }
  std::vector<Component*> FindObjectsOfType(const TypeInfo& type) const;
  // The same answer, kept from one call to the next while HierarchyChanges() stands: a frame
  // that changes nothing in the scenes searches nothing. The list is the manager's and holds
  // until the next change.
  const std::vector<Component*>& ObjectsOfType(const TypeInfo& type) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;

  // Called once, after the first scene loaded from a file is running.
  void SetFirstLoadCallback(std::function<void()> callback) { onFirstLoad_ = std::move(callback); }

  // Frame start: prepares requested loads and activates those that are allowed.
  void ProcessPendingLoads();
  // Destroys every scene, the kept one included (engine shutdown).
  void UnloadAll();

  std::string ResolvePath(const std::string& nameOrPath) const;

  // LoadScene in two halves, for a start that reads its first scene on another thread while
  // this one opens the window. Prepare reads and builds the scene and calls nothing on its
  // objects; none when the file cannot be used (lastError() says why, and it is logged).
  std::unique_ptr<Scene> Prepare(const std::string& nameOrPath);
  // Replaces every loaded scene with a prepared one, as LoadScene does; never within a step.
  void Activate(std::unique_ptr<Scene> scene);

 private:
  bool ForEachRunningObject(const std::function<bool(SceneObject&)>& visit) const;

  Engine& engine_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  Scene* active_ = nullptr;
  std::unique_ptr<Scene> kept_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> pending_;
  std::string lastError_;
  std::function<void()> onFirstLoad_;
  struct TypeSearch {
    const TypeInfo* type;
    std::uint64_t changes;
    std::vector<Component*> found;
  };
  mutable std::deque<TypeSearch> typeSearches_;  // a deque: an answer stays put as others come
  bool firstLoadDone_ = false;
};

}  // namespace engine
