#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/same_bits.h"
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
      turn_(TurnOf(toCamera_)),
      position_(camera.transform().position()),
      orthographic_(camera.orthographic),
      lens_(camera.orthographic ? camera.orthographicSize : camera.fieldOfView),
      halfHeight_(camera.orthographic ? camera.orthographicSize
                                      : std::tan(glm::radians(camera.fieldOfView) * 0.5f)),
      aspect_(camera.aspect()),
      screen_(camera.screenSize()) {
  // Orthographic, a screen coordinate is (turned offset / half extent * 0.5 + 0.5) * screen.
  const float halfX = halfHeight_ * aspect_;
  perUnit_ = {0.5f * screen_.x / halfX, 0.5f * screen_.y / halfHeight_};
  quick_ = orthographic_ && halfX != 0.f && halfHeight_ != 0.f && std::isfinite(perUnit_.x) &&
           std::isfinite(perUnit_.y);
}

bool CameraProjection::Shows(const Camera& camera) const {
  const Transform& transform = camera.transform();
  return camera.orthographic == orthographic_ &&
         SameBits(camera.orthographic ? camera.orthographicSize : camera.fieldOfView, lens_) &&
         SameBits(glm::conjugate(transform.rotation()), toCamera_) &&
         SameBits(transform.position(), position_) && SameBits(camera.screenSize(), screen_);
}

std::optional<glm::vec2> CameraProjection::pixelsPerUnit() const {
  if (!quick_) return std::nullopt;
  return perUnit_;
}

CameraProjection CameraProjection::TurnedTo(glm::quat rotation) const {
  CameraProjection turned = *this;
  turned.toCamera_ = glm::conjugate(rotation);
  turned.turn_ = TurnOf(turned.toCamera_);
  return turned;
}

// glm's turn of v by q, v + (cross(q, v) * w + cross(q, cross(q, v))) * 2, is linear in v:
// I + 2w[q] + 2[q]^2 with [q] the cross product by q's vector part. Written out it needs no unit
// length, so it is the same map as the turn for any q, rounding aside.
glm::mat3 CameraProjection::TurnOf(const glm::quat& q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Columns: the images of the three axes.
  return glm::mat3(1.f - 2.f * (yy + zz), 2.f * (xy + wz), 2.f * (xz - wy),  //
                   2.f * (xy - wz), 1.f - 2.f * (xx + zz), 2.f * (yz + wx),  //
                   2.f * (xz + wy), 2.f * (yz - wx), 1.f - 2.f * (xx + yy));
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

std::size_t CameraProjection::FirstOffScreen(const glm::vec3* world, std::size_t count,
                                             glm::vec2 size) const {
  const auto offScreen = [size](glm::vec3 point) {
    return point.x < 0.f || point.x > size.x || point.y < 0.f || point.y > size.y;
  };
  const float perUnitX = perUnit_.x;
  const float perUnitY = perUnit_.y;
  for (std::size_t i = 0; i < count; ++i) {
    if (quick_) {
      // Let m be the sum of |v|'s coordinates. Turning v, glm's way rounds to within about
      // 40 ulps of m of the exact turn, the matrix within about 13 (counted over their
      // operations, the quaternion of at most unit length); each is within kTurnError m.
      // Scaling to pixels rounds to within 4 ulps of |x| + the screen, within kScaleError of
      // it. So the two results lie within the slack below of each other: a point farther than
      // that from every edge is on the same side of it either way. A nearer one (or one not
      // finite) is projected as ToScreen does.
      const glm::vec3 v = world[i] - position_;
      const glm::vec3 turned = turn_ * v;
      const float reach = (std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z)) * (2.f * kTurnError);
      const float x = turned.x * perUnitX + 0.5f * screen_.x;
      const float y = turned.y * perUnitY + 0.5f * screen_.y;
      const float slackX =
          reach * std::fabs(perUnitX) + (std::fabs(x) + screen_.x) * (2.f * kScaleError);
      const float slackY =
          reach * std::fabs(perUnitY) + (std::fabs(y) + screen_.y) * (2.f * kScaleError);
      const bool inside =
          x >= slackX && x <= size.x - slackX && y >= slackY && y <= size.y - slackY;
      if (inside) continue;
      const bool outside = x < -slackX || x > size.x + slackX || y < -slackY || y > size.y + slackY;
      if (outside) return i;
    }
    if (offScreen(ToScreen(world[i]))) return i;
  }
  return count;
}

}  // namespace engine
