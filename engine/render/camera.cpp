#include "engine/render/camera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Camera, Behaviour) {
  fields.Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
}

Camera* Camera::main() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  // The cameras in scene order: the first live one on a tagged object is on the first tagged
  // object that has a live camera. Tags are read here, so a tag set at any time counts.
  for (Component* component : engine->scenes().ObjectsOfType(Camera::StaticType())) {
    auto* camera = static_cast<Camera*>(component);
    if (camera->isLive() && camera->sceneObject().tag == "MainCamera") return camera;
  }
  return nullptr;
}

glm::vec2 Camera::screenSize() const {
  Engine* engine = Engine::Current();
  if (!engine) return {720.f, 1280.f};
  const Screen& screen = engine->screen();
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Camera::aspect() const {
  const glm::vec2 size = screenSize();
  return size.y > 0.f ? size.x / size.y : 1.f;
}

glm::vec3 Camera::forward() const {
  return transform().rotation() * glm::vec3(0.f, 0.f, 1.f);
}

glm::vec2 Camera::HalfExtentAt(float distance) const {
  const float halfHeight =
      orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * distance;
  return {halfHeight * aspect(), halfHeight};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  const glm::vec2 half = HalfExtentAt(viewport.z);
  const glm::vec3 local((viewport.x * 2.f - 1.f) * half.x, (viewport.y * 2.f - 1.f) * half.y,
                        viewport.z);
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  return CameraProjection(*this).ToViewport(world);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const glm::vec2 size = screenSize();
  return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return CameraProjection(*this).ToScreen(world);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  const glm::vec3 origin = ViewportToWorldPoint({viewport, nearClipPlane});
  if (orthographic) return Ray(origin, forward());
  // Measured at one unit away, so a zero near plane still gives a direction.
  return Ray(origin, ViewportToWorldPoint({viewport, 1.f}) - transform().position());
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  return ViewportPointToRay(screen / screenSize());
}

CameraProjection::CameraProjection(const Camera& camera)
    : toCamera_(glm::conjugate(camera.transform().rotation())),
      position_(camera.transform().position()),
      orthographic_(camera.orthographic),
      halfHeight_(camera.orthographic ? camera.orthographicSize
                                      : std::tan(glm::radians(camera.fieldOfView) * 0.5f)),
      aspect_(camera.aspect()),
      screen_(camera.screenSize()) {}

glm::vec3 CameraProjection::ToViewport(glm::vec3 world) const {
  const glm::vec3 local = toCamera_ * (world - position_);
  // As Camera::HalfExtentAt works it out, operation for operation.
  const float halfHeight = orthographic_ ? halfHeight_ : halfHeight_ * local.z;
  const glm::vec2 half(halfHeight * aspect_, halfHeight);
  // A point in the camera's own plane has no perspective projection; put it at the centre.
  if (half.x == 0.f || half.y == 0.f) return {0.5f, 0.5f, local.z};
  return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

glm::vec3 CameraProjection::ToScreen(glm::vec3 world) const {
  const glm::vec3 viewport = ToViewport(world);
  return {viewport.x * screen_.x, viewport.y * screen_.y, viewport.z};
}

}  // namespace engine
