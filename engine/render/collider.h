#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/render/ray.h"

namespace engine {

class Collider;
class SceneObject;

// What a ray cast found. `distance` is in world units from the ray's origin; `normal` is the
// unit surface normal at `point`, facing the ray.
struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* sceneObject = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0.f;
};

// A shape that ray casts can hit, placed, rotated and scaled by its object's transform. Only
// active, enabled colliders in running scenes take part. A ray that starts inside a shape does
// not hit that shape.
class Collider : public Behaviour {
  ENGINE_TYPE(Collider)

 public:
  // Fills `hit` and answers true when the ray meets the shape within `maxDistance`.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

// A box: `center` and `size` in the object's local space.
class BoxCollider : public Collider {
  ENGINE_TYPE(BoxCollider)

 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f};

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// A sphere: `center` in local space; `radius` is scaled by the largest axis of the object's
// world scale, so the shape stays round.
class SphereCollider : public Collider {
  ENGINE_TYPE(SphereCollider)

 public:
  glm::vec3 center{0.f};
  float radius = 0.5f;

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
