/*
 * Keeps a scene object's local position, rotation and scale, and derives world values on demand by
 * going up through the parents. Matrices and world rotations are stored on first read; a changed
 * local value or a new parent goes through Moved, which drops them here and below. World setters
 * convert into the parent's space and then call the local setters. The hierarchy calls work on the
 * lists that own the objects: a parent's children or the scene's roots.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/hierarchy_changes.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/same_bits.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Transform, Component) {
  // Through the setters, so that a loaded or copied value forgets the kept world matrices.
  fields.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}

namespace {

// fmod keeps the sign of its input, so -90 stays -90 and is then lifted to 270; 725 becomes 5.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.f);
  if (wrapped < 0.f) wrapped += 360.f;
  // Values a hair under 360 come from rounding; read them as 0.
  if (wrapped > 359.9999f) wrapped = 0.f;
  return wrapped;
}

}  // namespace

glm::quat QuaternionFromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 EulerFromQuaternion(glm::quat rotation) {
  // M = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // In this product the entry is minus the sine of x. Rounding can push it just past 1, where asin
  // would give NaN.
  const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sinX);
  float y = 0.f;
  float z = 0.f;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x at 90 or -90, y and z turn about the same axis and only their combination can be
    // read. z stays 0 and y takes it all: x 90, y 50, z 20 comes back as x 90, y 30, z 0.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::parent() const {
  SceneObject* p = sceneObject().parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
  return static_cast<int>(sceneObject().children().size());
}

Transform* Transform::GetChild(int index) const {
  const auto& children = sceneObject().children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[static_cast<std::size_t>(index)]->transform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  SceneObject& self = sceneObject();
  if (newParent == parent()) return;
  // IsChildOf counts a transform as its own child, so this also refuses parenting an object to
  // itself.
  if (newParent && newParent->IsChildOf(*this)) {
    LogError("cannot parent '" + self.name + "' under its own descendant");
    return;
  }
  // Read before the object is detached, since all three are worked out through the old parent.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();

  // Carries ownership from the old list to the new one, so the object lives on while it is in
  // neither.
  std::unique_ptr<SceneObject> owned;
  if (SceneObject* oldParent = self.parent_) {
    auto& siblings = oldParent->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == &self) {
        owned = std::move(*it);
        siblings.erase(it);
        break;
      }
    }
  } else {
    owned = self.scene_->Release(self);
  }
  self.parent_ = nullptr;

  if (newParent) {
    SceneObject& parentObject = newParent->sceneObject();
    self.parent_ = &parentObject;
    parentObject.children_.push_back(std::move(owned));
    SceneObject::SetSceneRecursive(self, parentObject.scene_);
  } else {
    self.scene_->roots_.push_back(std::move(owned));
  }
  // What was kept so far was worked out under the old parent. The setters below can't be relied on
  // to drop it, as they do nothing when the local value comes out unchanged.
  Moved();

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.f);
    // World scale is the product of the scales down the line, so dividing by the parent's undoes
    // it: world 6 under a parent of 2 gives local 3. A parent component of 0 can't be divided out
    // and gives 0.
    SetLocalScale(glm::vec3(parentScale.x != 0.f ? worldScale.x / parentScale.x : 0.f,
                            parentScale.y != 0.f ? worldScale.y / parentScale.y : 0.f,
                            parentScale.z != 0.f ? worldScale.z / parentScale.z : 0.f));
  }
  OnParentChanged();
  Lifecycle::Refresh(self);
}

int Transform::GetSiblingIndex() const {
  const SceneObject& self = sceneObject();
  const auto& siblings = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &self) return static_cast<int>(i);
  }
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  SceneObject& self = sceneObject();
  auto& siblings = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
  const int current = GetSiblingIndex();
  if (current < 0) return;
  // The index is the place after the move: in A B C D, sending A to 2 gives B C A D. Values out of
  // range go to the nearest end, which SetAsLastSibling relies on.
  const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (target == current) return;
  // Moved out first, as erasing a slot that still owned the object would destroy it.
  auto owned = std::move(siblings[static_cast<std::size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + target, std::move(owned));
  NoteHierarchyChange();
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(std::numeric_limits<int>::max());
}

// Takes one name per round and goes into the first child that has it, never back to try a later
// sibling of the same name. An empty path answers this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : current->sceneObject().children()) {
      if (child->name == part) {
        next = &child->transform();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

namespace {

std::uint64_t g_moves = 0;

}  // namespace

std::uint64_t Transform::Moves() {
  return g_moves;
}

void Transform::NoteMove() {
  ++g_moves;
}

// The early return rests on a rule: reading a world value also stores the same kind of value in
// all ancestors, so nothing kept here means nothing kept below. toLocalKept_ needs no test, as the
// inverse is built from a world matrix that is then kept too. The count rises first, since a move
// counts even when nothing was kept.
void Transform::Moved() {
  ++g_moves;
  if (!toWorldKept_ && !worldRotationKept_) return;
  toWorldKept_ = false;
  toLocalKept_ = false;
  worldRotationKept_ = false;
  const auto& children = sceneObject().children();
  for (std::size_t i = 0; i < children.size(); ++i)
    children[i]->transform().Moved();
}

void Transform::SetLocalPosition(glm::vec3 value) {
  if (SameBits(localPosition_, value)) return;
  localPosition_ = value;
  Moved();
}
void Transform::SetLocalRotation(glm::quat value) {
  const glm::quat normalized = glm::normalize(value);
  if (SameBits(localRotation_, normalized)) return;
  localRotation_ = normalized;
  Moved();
}
glm::vec3 Transform::localEulerAngles() const {
  return EulerFromQuaternion(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  const glm::quat rotation = QuaternionFromEuler(degrees);
  if (SameBits(localRotation_, rotation)) return;
  localRotation_ = rotation;
  Moved();
}
void Transform::SetLocalScale(glm::vec3 value) {
  if (SameBits(localScale_, value)) return;
  localScale_ = value;
  Moved();
}

glm::mat4 Transform::localToWorldMatrix() const {
  if (toWorldKept_) return toWorld_;
  // Translation times rotation times scale, written out: the rotation's columns scaled, the
  // position last. The products of the three matrices give exactly these numbers (their other
  // terms are products with zero), at a third of the work.
  glm::mat4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1.f);
  const Transform* p = parent();
  toWorld_ = p ? p->localToWorldMatrix() * local : local;
  toWorldKept_ = true;
  return toWorld_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  if (!toLocalKept_) {
    toLocal_ = glm::inverse(localToWorldMatrix());
    toLocalKept_ = true;
  }
  return toLocal_;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition_, 1.f)) : localPosition_;
}

void Transform::SetPosition(glm::vec3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1.f)) : world);
}

glm::quat Transform::rotation() const {
  if (worldRotationKept_) return worldRotation_;
  const Transform* p = parent();
  worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
  worldRotationKept_ = true;
  return worldRotation_;
}

void Transform::SetRotation(glm::quat world) {
  const Transform* p = parent();
  // World is parent times local, so local is the parent's inverse times world.
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
  return EulerFromQuaternion(rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(QuaternionFromEuler(degrees));
}

// Multiplies component by component and ignores rotation, so under a rotated parent with uneven
// scale it only approximates the true world scale. Nothing is kept: each call walks up the
// parents.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

// Uses rotation alone, so position and scale have no effect and the length stays the same.
glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
  return rotation() * local;
}

}  // namespace engine
