/*
 * Copies a scene object and its subtree in two passes, then attaches the result to a parent or a
 * scene. Build creates the objects and components and records each pair, and Clone runs the field
 * copies over those pairs once all the copies exist. Hooks come last, through Lifecycle::Refresh.
 * The public functions differ in target scene, pose and name suffix.
 */
#include "engine/data/clone.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/data/contexts.h"
#include "engine/data/nesting.h"

namespace engine {

// Builds copies first and maps every original to its copy, then copies the fields, so that a
// reference can be redirected whichever order the objects come in.
class Cloner {
 public:
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
  };

  static SceneObject* Clone(const SceneObject& original, Scene& scene, Transform* parent,
                            const Pose* pose = nullptr, const char* nameSuffix = "") {
    // Checked before anything is built, so a refusal leaves the scene untouched. A parent at depth
    // 3 and a subtree 2 deep give 5 to compare with the limit.
    const int above = parent ? DepthOf(parent->sceneObject()) : 0;
    if (above + SubtreeDepth(original) > kMaxObjectDepth) {
      LogError("'" + original.name + "' is not copied: the copy would nest deeper than " +
               std::to_string(kMaxObjectDepth) + " levels");
      return nullptr;
    }
    Cloner cloner;
    std::unique_ptr<SceneObject> copy = cloner.Build(original);
    // Only the root of the copy gets the suffix; its children keep their names.
    copy->name += nameSuffix;
    // The pairs hold transforms and components. Scene objects are only in the map, as Build copies
    // their own members directly.
    for (const auto& [from, to] : cloner.pairs_) {
      for (const FieldInfo* field : from->Type().Fields())
        field->copy(*from, *to, cloner.map_);
    }
    // Placed and posed before any hook runs, so OnCreate already sees where the copy stands.
    SceneObject* placed = copy.get();
    // A parent decides the scene as well: the copy joins the parent's scene and the `scene`
    // argument is not used.
    if (parent) {
      SceneObject& parentObject = parent->sceneObject();
      placed->parent_ = &parentObject;
      parentObject.children_.push_back(std::move(copy));
      SceneObject::SetSceneRecursive(*placed, parentObject.scene_);
    } else {
      SceneObject::SetSceneRecursive(*placed, &scene);
      scene.roots_.push_back(std::move(copy));
    }
    // Anything worked out for the copy before it had its parent is stale now.
    placed->transform().Moved();
    // Set after the parent link, because a world pose depends on the parent. Without a pose, the
    // copied local values stand.
    if (pose) {
      placed->transform().SetPosition(pose->position);
      placed->transform().SetRotation(pose->rotation);
    }
    placed->transform().OnParentChanged();
    Lifecycle::Refresh(*placed);
    return placed;
  }

 private:
  std::unique_ptr<SceneObject> Build(const SceneObject& original) {
    // Created from the original's actual type, so a derived transform is not reduced to its base.
    const TypeInfo& transformType = original.transform().Type();
    auto copy = std::make_unique<SceneObject>(
        original.name,
        std::unique_ptr<Transform>(static_cast<Transform*>(transformType.Create().release())));
    copy->tag = original.tag;
    copy->flags = original.flags;
    copy->activeSelf_ = original.activeSelf_;
    map_.Add(&original, copy.get());
    Record(original.transform(), copy->transform());
    // Starts at 1 because the transform was passed to the constructor and recorded above.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
      const Component& from = *original.components_[i];
      // A type that cannot be created is left out of the copy. It gets no map entry either, so
      // references to it still point at the original.
      if (!from.Type().CanCreate()) continue;
      std::unique_ptr<Component> to(static_cast<Component*>(from.Type().Create().release()));
      to->owner_ = copy.get();
      Record(from, *to);
      copy->components_.push_back(std::move(to));
    }
    for (const auto& child : original.children_) {
      // The recursion goes no deeper than the limit Clone checked beforehand.
      std::unique_ptr<SceneObject> childCopy = Build(*child);
      childCopy->parent_ = copy.get();
      copy->children_.push_back(std::move(childCopy));
    }
    return copy;
  }

  // Fills both structures together: the map answers lookups of references, the list gives the
  // field pass its work.
  void Record(const Component& from, Component& to) {
    map_.Add(&from, &to);
    pairs_.emplace_back(&from, &to);
  }

  CloneMap map_;
  std::vector<std::pair<const Component*, Component*>> pairs_;
};

SceneObject* CloneInto(const SceneObject& original, Scene& scene, Transform* parent) {
  return Cloner::Clone(original, scene, parent);
}

namespace {
// A parent must already belong to a scene, since its scene pointer is dereferenced.
Scene& TargetScene(Transform* parent) {
  return parent ? *parent->sceneObject().scene() : Engine::Get().scenes().activeScene();
}
}  // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
  return Cloner::Clone(original, TargetScene(parent), parent, nullptr, " (copy)");
}

SceneObject* Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                         Transform* parent) {
  const Cloner::Pose pose{position, rotation};
  return Cloner::Clone(original, TargetScene(parent), parent, &pose, " (copy)");
}

}  // namespace engine
