#pragma once

#include <cstdint>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

// Position, rotation and scale of a scene object relative to its parent. The hierarchy itself
// (parent, children in order) is owned by the scene objects; these calls reach it.
// Euler angles are degrees, applied Z, then X, then Y, and read back in [0, 360).
//
// The world matrix, its inverse and the world rotation are kept once worked out, until this
// transform or one above it moves (a local setter, a new parent): reading them again costs no
// walk up the parents, and gives the same numbers a new walk would.
//
// Every move of any transform is counted (Moves), so that what was worked out from many of them
// can be kept while the count stands. Setting a local value to the very value it has (the same
// bits) is no move.
class Transform : public Component {
  ENGINE_TYPE(Transform)

 public:
  Transform* parent() const;
  // Moves this object under `parent` (none: to the root of its scene), as the last child.
  // With `worldPositionStays` the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a descendant by a path of names separated by '/'; none when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 value);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(glm::quat value);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 value);

  glm::vec3 position() const;
  void SetPosition(glm::vec3 world);
  glm::quat rotation() const;
  void SetRotation(glm::quat world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;

  // Counts the moves of every transform: local setters that changed a value, new parents, and
  // what derived transforms count as one (a rect's new size).
  static std::uint64_t Moves();

 protected:
  // Lets derived transforms (rect transforms) react to a new parent.
  virtual void OnParentChanged() {}
  // Counts a change of a derived transform's own geometry as a move.
  static void NoteMove();

 private:
  friend class SceneObject;
  friend class Cloner;
  // Forgets what is kept here and below, where anything is (what is kept below is kept here).
  void Moved();

  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  mutable glm::mat4 toWorld_{1.f};
  mutable glm::mat4 toLocal_{1.f};
  mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable bool toWorldKept_ = false;
  mutable bool toLocalKept_ = false;
  mutable bool worldRotationKept_ = false;
};

glm::quat QuaternionFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuaternion(glm::quat rotation);

}  // namespace engine
