/*
 * Unloads the assets that nothing in use refers to. The roots of the loaded scenes and of the kept
 * scene go in as starting points, together with the kept assets; the marker follows references
 * from there until its stack is empty, and the database is then asked to unload by what was
 * reached. The marker collects references by posing as a DumpContext: it has fields written and
 * notes the objects passed to Describe.
 */
#include "engine/data/unused_assets.h"

#include <malloc.h>

#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/data/asset_database.h"
#include "engine/data/contexts.h"

namespace engine {

namespace {

// Marks everything reachable from the running scenes and the assets that stay, following the
// references that the field tables write out.
class ReachableMarker final : public DumpContext {
 public:
  nlohmann::json Describe(const Object* object) override {
    // Only this push matters; the JSON that the fields produce is thrown away, so null will do.
    if (object) pending_.push_back(object);
    return nullptr;
  }

  void Add(const Object& object) { pending_.push_back(&object); }

  void Run() {
    while (!pending_.empty()) {
      const Object* object = pending_.back();
      pending_.pop_back();
      Visit(*object);
    }
  }

  bool Reached(const Object& object) const { return reached_.contains(&object); }

 private:
  void Visit(const Object& object) {
    // A part of a template keeps the whole template: its root is what the database holds.
    if (object.Type().IsA(Component::StaticType())) {
      const SceneObject* root = &static_cast<const Component&>(object).sceneObject();
      while (root->parent())
        root = root->parent();
      Mark(*root);
    } else if (object.Type().IsA(SceneObject::StaticType())) {
      const SceneObject* root = static_cast<const SceneObject*>(&object);
      while (root->parent())
        root = root->parent();
      Mark(*root);
    }
    // The insertion fails for an object seen before, which ends cycles of references.
    if (!reached_.insert(&object).second) return;
    for (const FieldInfo* field : object.Type().Fields()) {
      // A reference held only by a runtimeOnly field is not followed, so it does not keep its
      // asset.
      if (!field->runtimeOnly && field->write) field->write(object, *this);
    }
    if (object.Type().IsA(SceneObject::StaticType())) {
      const auto& sceneObject = static_cast<const SceneObject&>(object);
      for (const auto& component : sceneObject.components())
        pending_.push_back(component.get());
      for (const auto& child : sceneObject.children())
        pending_.push_back(child.get());
    }
  }

  void Mark(const SceneObject& root) {
    if (!reached_.contains(&root)) pending_.push_back(&root);
  }

  std::vector<const Object*> pending_;
  std::unordered_set<const Object*> reached_;
};

}  // namespace

int UnloadUnusedAssets(Engine& engine) {
  ReachableMarker marker;
  SceneManager& scenes = engine.scenes();
  for (const auto& scene : scenes.loadedScenes()) {
    for (const auto& root : scene->roots())
      marker.Add(*root);
  }
  for (const auto& root : scenes.keptScene().roots())
    marker.Add(*root);
  engine.assets().ForEachLoaded([&](Object& asset, bool kept) {
    if (kept) marker.Add(asset);
  });
  // Must finish before UnloadUnused asks Reached, or assets still in use would count as unused.
  marker.Run();
  return engine.assets().UnloadUnused([&](const Object& asset) { return marker.Reached(asset); });
}

void ReclaimUnusedMemory() {
  if (Engine* engine = Engine::Current()) UnloadUnusedAssets(*engine);
#ifdef __GLIBC__
  // Comes after the unload, so that memory it freed can go back to the system; runs without an
  // engine too.
  malloc_trim(0);  // glibc's own; a browser page's heap only grows
#endif
}

}  // namespace engine
