/*
 * Finds the nearest collider along a ray by testing each live one in turn.
 */
#include "engine/render/physics.h"

#include "engine/core/engine.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  Engine* engine = Engine::Current();
  if (!engine || ray.direction == glm::vec3(0.f)) return false;
  bool found = false;
  RaycastHit best;
  for (Component* component : engine->scenes().ObjectsOfType(Collider::StaticType())) {
    const auto* collider = static_cast<const Collider*>(component);
    if (!collider->isLive()) continue;
    RaycastHit candidate;
    // Each hit shortens the reach for the rest: after one at 5, a collider at 8 is out of range,
    // and another at 5 loses to the strict comparison.
    const float limit = found ? best.distance : maxDistance;
    if (collider->Raycast(ray, limit, candidate) &&
        (!found || candidate.distance < best.distance)) {
      best = candidate;
      found = true;
    }
  }
  if (found) hit = best;
  return found;
}

}  // namespace engine
