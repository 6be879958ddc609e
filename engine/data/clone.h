#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Scene;
class SceneObject;
class Transform;

// Copies `original` with its subtree. References that point inside the copied subtree are
// redirected to the copies; references to anything outside stay as they are. The copy keeps
// the original's local position, rotation and scale, is named like it with " (copy)" added
// and gets its hooks as soon as it is active in a running scene. A copy that would nest deeper
// than kMaxObjectDepth (engine/data/nesting.h) is not made: the error is logged and none answered.

// Under `parent`, last among its children; with no parent, a root of the active scene.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
// At a world position and rotation, optionally under `parent`.
SceneObject* Instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation,
                         Transform* parent = nullptr);

// As Instantiate, into `scene` (which may be one that does not run), keeping the name as is.
SceneObject* CloneInto(const SceneObject& original, Scene& scene, Transform* parent);

}  // namespace engine
