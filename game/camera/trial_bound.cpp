#include "game/camera/trial_bound.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace {

// Rows x and y of the symmetric bilinear form H for which H(p, p) is the matrix of
// v -> p v conj(p) when p has unit length. For any p, glm's turn of v by p (exactly, without
// rounding) is H(p, p) v + (1 - |p|^2) v.
struct TwoRows {
  glm::dvec3 x, y;
};

TwoRows Form(const glm::dquat& a, const glm::dquat& b) {
  const double ww = a.w * b.w, xx = a.x * b.x, yy = a.y * b.y, zz = a.z * b.z;
  const double xy = a.x * b.y + a.y * b.x, xz = a.x * b.z + a.z * b.x;
  const double yz = a.y * b.z + a.z * b.y, wx = a.w * b.x + a.x * b.w;
  const double wy = a.w * b.y + a.y * b.w, wz = a.w * b.z + a.z * b.w;
  return {{ww + xx - yy - zz, xy - wz, xz + wy}, {xy + wz, ww - xx + yy - zz, yz - wx}};
}

// The terms of sin(x) / x in x^2, from the first: 1, -1/3!, 1/5!, ...
constexpr double kSineTerms[] = {1.,           -1. / 6.,        1. / 120.,       -1. / 5040.,
                                 1. / 362880., -1. / 39916800., 1. / 6227020800.};
constexpr int kMostSineTerms = 7;

// How many terms of the sine's series put it within 2^-32 of sin(x) / x for every x in
// 0..`most`: the first term left out, most^(2n) / (2n + 1)!, is below that. All of them
// (within 1e-9 up to 1.6) for larger angles.
int SineTermsFor(double most) {
  double left = 1.;  // most^(2n) / (2n + 1)! for n terms
  for (int n = 1; n < kMostSineTerms; ++n) {
    left *= most * most / static_cast<double>((2 * n) * (2 * n + 1));
    if (left <= 0x1p-32) return n;
  }
  return kMostSineTerms;
}

double Sine(double x, int terms) {
  const double x2 = x * x;
  double sum = kSineTerms[terms - 1];
  for (int i = terms - 2; i >= 0; --i)
    sum = sum * x2 + kSineTerms[i];
  return x * sum;
}

bool NearUnit(const glm::dquat& q) {
  return std::fabs(glm::dot(q, q) - 1.) <= 0x1p-12;
}

}  // namespace

TrialBound::TrialBound(const engine::CameraProjection& projection, const glm::quat& above,
                       const glm::quat& rest, const ShareOfTurn& shares, const glm::vec3* points,
                       std::size_t count, glm::vec2 size) {
  const std::optional<glm::vec2> perUnit = projection.pixelsPerUnit();
  if (!perUnit || count > kMostPoints) return;
  const glm::dquat a(above), r(rest), to(shares.to());
  if (!NearUnit(a) || !NearUnit(r) || !NearUnit(to)) return;
  linear_ = shares.linear();
  angle_ = shares.angle();
  if (!linear_ && !(angle_ >= 0. && angle_ <= 1.6)) return;
  sineTerms_ = SineTermsFor(angle_);
  // With c0 = sin((1 - s) angle) and c1 = sin(s angle) (the division by sin(angle) is undone by
  // the normalisation), the rotation at share s is (c0 a r + c1 a r to) / |r (c0 + c1 to)|, and
  // the camera turns by its conjugate. Its length is |a|, so the turn is, exactly,
  // (c0^2 H(b0, b0) + 2 c0 c1 H(b0, b1) + c1^2 H(b1, b1)) / n2 + (1 - |a|^2) I.
  const glm::dquat b0 = glm::conjugate(a * r);
  const glm::dquat b1 = glm::conjugate(a * r * to);
  const TwoRows h00 = Form(b0, b0), h01 = Form(b0, b1), h11 = Form(b1, b1);
  const double keep = 1. - glm::dot(a, a);
  restNorm2_ = glm::dot(r, r);
  toW_ = to.w;
  toNorm2_ = glm::dot(to, to);
  size_ = glm::dvec2(size);
  const glm::dvec3 eye(projection.position());
  const glm::dvec2 screen(projection.screen());
  const glm::dvec2 pixels(*perUnit);
  // The float rotation lies within 2^-18.9 of the exact one (counted over its sines, the
  // division, the two products and the normalisation, for quaternions of about unit length),
  // which moves each of the turn's entries by at most four times that, 2^-16.9. With ToScreen's
  // own error (kTurnError) and the series' (below 2^-28), the product lies within 2^-15.4 of the
  // offset's sum of magnitudes of ToScreen's: 4 kTurnError leaves room to spare. The scaling's
  // error is ToScreen's, doubled.
  const auto axisOf = [&](const glm::dvec3& h00row, const glm::dvec3& h01row,
                          const glm::dvec3& h11row, const glm::dvec3& v, double m, int i) {
    const double perUnitI = pixels[i];
    const double slack = 4. * engine::CameraProjection::kTurnError * m * std::fabs(perUnitI) +
                         2. * engine::CameraProjection::kScaleError *
                             (1.01 * m * std::fabs(perUnitI) + 1.5 * std::fabs(screen[i]));
    return Axis{glm::dot(h00row, v) * perUnitI, 2. * glm::dot(h01row, v) * perUnitI,
                glm::dot(h11row, v) * perUnitI, keep * v[i] * perUnitI + 0.5 * screen[i], slack};
  };
  double sum = 0.;
  for (std::size_t i = 0; i < count; ++i) {
    const glm::dvec3 v = glm::dvec3(points[i]) - eye;
    const double m = std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
    const Point point{axisOf(h00.x, h01.x, h11.x, v, m, 0), axisOf(h00.y, h01.y, h11.y, v, m, 1)};
    for (const Axis& axis : {point.x, point.y})
      sum += axis.a + axis.b + axis.c + axis.d + axis.slack;
    points_[i] = point;
  }
  // A value not finite anywhere makes the sum so.
  if (!std::isfinite(sum + size_.x + size_.y)) return;
  count_ = count;
  bounded_ = true;
}

std::optional<bool> TrialBound::OnScreenAt(float share) const {
  if (!bounded_) return std::nullopt;
  const double s = share;
  const double c0 = linear_ ? 1. - s : Sine((1. - s) * angle_, sineTerms_);
  const double c1 = linear_ ? s : Sine(s * angle_, sineTerms_);
  const double n2 = restNorm2_ * (c0 * c0 + 2. * c0 * c1 * toW_ + c1 * c1 * toNorm2_);
  if (!(n2 > 0.)) return std::nullopt;
  const double scale = 1. / n2;
  const double k0 = c0 * c0 * scale, k1 = c0 * c1 * scale, k2 = c1 * c1 * scale;
  bool open = false;
  for (std::size_t i = 0; i < count_; ++i) {
    const Point& point = points_[i];
    const double x = k0 * point.x.a + k1 * point.x.b + k2 * point.x.c + point.x.d;
    const double y = k0 * point.y.a + k1 * point.y.b + k2 * point.y.c + point.y.d;
    const double sx = point.x.slack, sy = point.y.slack;
    if (x < -sx || x > size_.x + sx || y < -sy || y > size_.y + sy) return false;
    open = open || !(x >= sx && x <= size_.x - sx && y >= sy && y <= size_.y - sy);
  }
  if (open) return std::nullopt;
  return true;
}
