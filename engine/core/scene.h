#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/scene_object.h"

namespace engine {

// A set of root objects. Objects in a running scene get their hooks; a scene that does not run
// (the store of templates) only holds objects to be cloned.
class Scene {
 public:
  Scene(std::string name, bool running);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  bool running() const { return running_; }

  // A new active root object, last among the roots.
  SceneObject* CreateObject(std::string name, std::unique_ptr<Transform> transform = nullptr);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  SceneObject* FindRoot(std::string_view name) const;

  // Depth first over every object, roots in order; stop early by returning false.
  bool ForEachObject(const std::function<bool(SceneObject&)>& visit) const;

 private:
  friend class SceneObject;
  friend class Transform;
  friend class SceneManager;
  friend class Lifecycle;
  friend class Cloner;
  friend SceneObject* LoadTemplate(const nlohmann::json&, const std::filesystem::path&, Scene&);

  // Takes ownership of a root, placing it last (or at `index`) and starting its hooks if the
  // scene runs.
  SceneObject* Adopt(std::unique_ptr<SceneObject> root, std::size_t index = SIZE_MAX);
  std::unique_ptr<SceneObject> Release(SceneObject& root);
  void SetRunning(bool running) { running_ = running; }

  std::string name_;
  std::string path_;
  bool running_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
