#include "engine/render/camera.h"

#include <algorithm>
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

CameraProjection CameraProjection::TurnedTo(glm::quat rotation) const {
  CameraProjection turned = *this;
  turned.toCamera_ = glm::conjugate(rotation);
  return turned;
}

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

void CameraProjection::ToScreen(const glm::vec3* world, glm::vec3* screen,
                                std::size_t count) const {
  // ToViewport and ToScreen above, operation for operation, over a few points at a time laid
  // out by coordinate so that the compiler works on them side by side. The quaternion turn is
  // glm's: v + (cross(q, v) * w + cross(q, cross(q, v))) * 2.
  constexpr std::size_t kBatch = 8;
  const float qx = toCamera_.x, qy = toCamera_.y, qz = toCamera_.z, qw = toCamera_.w;
  for (std::size_t first = 0; first < count; first += kBatch) {
    const std::size_t n = std::min(kBatch, count - first);
    float vx[kBatch] = {}, vy[kBatch] = {}, vz[kBatch] = {};
    for (std::size_t i = 0; i < n; ++i) {
      vx[i] = world[first + i].x - position_.x;
      vy[i] = world[first + i].y - position_.y;
      vz[i] = world[first + i].z - position_.z;
    }
    float sx[kBatch], sy[kBatch], sz[kBatch];
    for (std::size_t i = 0; i < kBatch; ++i) {
      const float ux = qy * vz[i] - vy[i] * qz;
      const float uy = qz * vx[i] - vz[i] * qx;
      const float uz = qx * vy[i] - vx[i] * qy;
      const float uux = qy * uz - uy * qz;
      const float uuy = qz * ux - uz * qx;
      const float uuz = qx * uy - ux * qy;
      const float lx = vx[i] + (ux * qw + uux) * 2.f;
      const float ly = vy[i] + (uy * qw + uuy) * 2.f;
      const float lz = vz[i] + (uz * qw + uuz) * 2.f;
      const float halfHeight = orthographic_ ? halfHeight_ : halfHeight_ * lz;
      const float halfX = halfHeight * aspect_;
      const bool flat = halfX == 0.f || halfHeight == 0.f;
      sx[i] = (flat ? 0.5f : lx / halfX * 0.5f + 0.5f) * screen_.x;
      sy[i] = (flat ? 0.5f : ly / halfHeight * 0.5f + 0.5f) * screen_.y;
      sz[i] = lz;
    }
    for (std::size_t i = 0; i < n; ++i)
      screen[first + i] = {sx[i], sy[i], sz[i]};
  }
}

}  // namespace engine
