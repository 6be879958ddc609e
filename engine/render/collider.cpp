/*
 * Tests a world-space ray against a box or sphere placed by its object's transform. The box takes
 * the ray into local space and clips it against three pairs of faces; the sphere stays in world
 * space and solves for the nearer crossing. Both report only an entry at a distance from 0 to
 * maxDistance, so a ray that starts inside misses. `hit` is written only on success.
 */
#include "engine/render/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Collider, Behaviour) {}

ENGINE_DEFINE_TYPE(BoxCollider, Collider) {
  fields.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

ENGINE_DEFINE_TYPE(SphereCollider, Collider) {
  fields.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  // A flattened object has no inverse and nothing to hit.
  if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return false;
  const glm::mat4 toLocal = glm::inverse(toWorld);
  // The map to local space is affine, so a ray parameter means the same point in both spaces
  // and local hit parameters are world distances along the unit world direction.
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.f)) - center;
  const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.f));
  const glm::vec3 half = glm::abs(size) * 0.5f;

  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  // The ray is inside the box between its last entry past a pair of faces and its first exit. With
  // half 1 on z, a start at z = -5 and direction 1, t0 is 4 and t1 is 6.
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair, the ray is between them everywhere or nowhere; dividing would give
    // NaN for a start on a face.
    if (direction[axis] == 0.f) {
      if (origin[axis] < -half[axis] || origin[axis] > half[axis]) return false;
      continue;
    }
    float t0 = (-half[axis] - origin[axis]) / direction[axis];
    float t1 = (half[axis] - origin[axis]) / direction[axis];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
    }
    exit = std::min(exit, t1);
  }
  if (enterAxis < 0 || enter > exit || enter < 0.f || enter > maxDistance) return false;

  glm::vec3 localNormal(0.f);
  localNormal[enterAxis] = direction[enterAxis] > 0.f ? -1.f : 1.f;
  // Normals go to world space by the inverse transpose, which keeps them perpendicular under
  // uneven scale.
  const glm::vec3 worldNormal = glm::transpose(glm::mat3(toLocal)) * localNormal;

  hit.collider = const_cast<BoxCollider*>(this);
  hit.sceneObject = &sceneObject();
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  hit.normal = glm::normalize(worldNormal);
  return true;
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Transform& t = transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  // The largest axis scale keeps the ball round: radius 0.5 under scale (1, 3, 2) gives 1.5.
  const float worldRadius = radius * std::max({scale.x, scale.y, scale.z});
  if (worldRadius <= 0.f) return false;
  const glm::vec3 worldCenter = t.TransformPoint(center);

  const glm::vec3 toCenter = worldCenter - ray.origin;
  const float along = glm::dot(toCenter, ray.direction);
  // Squared distance from the centre to the ray's line; this needs a unit direction. With radius
  // 1, along 5 and a miss of 0.6, the half chord is 0.8 and enter is 4.2.
  const float squaredMiss = glm::dot(toCenter, toCenter) - along * along;
  const float squaredRadius = worldRadius * worldRadius;
  if (squaredMiss > squaredRadius) return false;
  const float enter = along - std::sqrt(squaredRadius - squaredMiss);
  if (enter < 0.f || enter > maxDistance) return false;

  hit.collider = const_cast<SphereCollider*>(this);
  hit.sceneObject = &sceneObject();
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  hit.normal = (hit.point - worldCenter) / worldRadius;
  return true;
}

}  // namespace engine
