#include "game/camera/trial_bound.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/same_bits.h"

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

// sin(x) by its series: to x^7 for x up to 0.2 (within 2^-37 of x), to x^13 up to 1.6 (within
// 2^-30 of x).
constexpr double kShortSeriesEnd = 0.2;

double ShortSine(double x) {
  const double x2 = x * x;
  return x * (1. + x2 * (-1. / 6. + x2 * (1. / 120. + x2 * (-1. / 5040.))));
}

double LongSine(double x) {
  const double x2 = x * x;
  return x * (1. +
              x2 * (-1. / 6. +
                    x2 * (1. / 120. + x2 * (-1. / 5040. + x2 * (1. / 362880. +
                                                                x2 * (-1. / 39916800. +
                                                                      x2 * (1. / 6227020800.)))))));
}

bool NearUnit(const glm::dquat& q) {
  return std::fabs(glm::dot(q, q) - 1.) <= 0x1p-12;
}

}  // namespace

bool TrialBound::Same(const Base& a, const Base& b) {
  using engine::SameBits;
  return a.count == b.count && SameBits(a.above, b.above) && SameBits(a.rest, b.rest) &&
         SameBits(a.eye, b.eye) && SameBits(a.pixels, b.pixels) && SameBits(a.screen, b.screen) &&
         SameBits(a.size, b.size) &&
         std::equal(a.points, a.points + a.count, b.points,
                    [](const glm::vec3& x, const glm::vec3& y) { return SameBits(x, y); });
}

void TrialBound::Prepare(const engine::CameraProjection& projection, const glm::quat& above,
                         const glm::quat& rest, const ShareOfTurn& shares, const glm::vec3* points,
                         std::size_t count, glm::vec2 size) {
  bounded_ = false;
  const std::optional<glm::vec2> perUnit = projection.pixelsPerUnit();
  if (!perUnit || count > kMostPoints) return;
  Base base{above, rest, projection.position(), *perUnit, projection.screen(), size, {}, count};
  std::copy(points, points + count, base.points);
  if (!baseKept_ || !Same(base, base_)) {
    base_ = base;
    baseKept_ = true;
    baseBounded_ = MakeBase();
  }
  const glm::dquat to(shares.to());
  linear_ = shares.linear();
  angle_ = shares.angle();
  if (!baseBounded_ || !NearUnit(to) || (!linear_ && !(angle_ >= 0. && angle_ <= 1.6))) return;
  longSeries_ = angle_ > kShortSeriesEnd;
  toW_ = to.w;
  toNorm2_ = glm::dot(to, to);
  // The parts that follow the turn: see MakeBase.
  const glm::dquat b0 = glm::conjugate(aboveRest_);
  const glm::dquat b1 = glm::conjugate(aboveRest_ * to);
  const TwoRows h01 = Form(b0, b1), h11 = Form(b1, b1);
  const glm::dvec2 pixels(*perUnit);
  double sum = 0.;
  for (std::size_t i = 0; i < count_; ++i) {
    Point& point = points_[i];
    point.x.b = 2. * glm::dot(h01.x, point.offset) * pixels.x;
    point.x.c = glm::dot(h11.x, point.offset) * pixels.x;
    point.y.b = 2. * glm::dot(h01.y, point.offset) * pixels.y;
    point.y.c = glm::dot(h11.y, point.offset) * pixels.y;
    sum += point.x.b + point.x.c + point.y.b + point.y.c;
  }
  // A value not finite anywhere makes the sum so.
  bounded_ = std::isfinite(sum + toW_ + toNorm2_);
}

bool TrialBound::MakeBase() {
  const glm::dquat a(base_.above), r(base_.rest);
  if (!NearUnit(a) || !NearUnit(r)) return false;
  // With c0 = sin((1 - s) angle) and c1 = sin(s angle) (the division by sin(angle) is undone by
  // the normalisation), the rotation at share s is (c0 a r + c1 a r to) / |r (c0 + c1 to)|, and
  // the camera turns by its conjugate. Its length is |a|, so the turn is, exactly,
  // (c0^2 H(b0, b0) + 2 c0 c1 H(b0, b1) + c1^2 H(b1, b1)) / n2 + (1 - |a|^2) I, with b0 the
  // conjugate of a r and b1 that of a r to: only the last two terms follow the turn.
  aboveRest_ = a * r;
  const TwoRows h00 = Form(glm::conjugate(aboveRest_), glm::conjugate(aboveRest_));
  const double keep = 1. - glm::dot(a, a);
  restNorm2_ = glm::dot(r, r);
  size_ = glm::dvec2(base_.size);
  const glm::dvec3 eye(base_.eye);
  const glm::dvec2 screen(base_.screen);
  const glm::dvec2 pixels(base_.pixels);
  // The float rotation lies within 2^-18.9 of the exact one (counted over its sines, the
  // division, the two products and the normalisation, for quaternions of about unit length),
  // which moves each of the turn's entries by at most four times that, 2^-16.9. With ToScreen's
  // own error (kTurnError) and the series' (below 2^-28), the product lies within 2^-15.4 of the
  // offset's sum of magnitudes of ToScreen's: 4 kTurnError leaves room to spare. The scaling's
  // error is ToScreen's, doubled.
  const auto axisOf = [&](const glm::dvec3& h00row, const glm::dvec3& v, double m, int i) {
    const double perUnitI = pixels[i];
    const double slack = 4. * engine::CameraProjection::kTurnError * m * std::fabs(perUnitI) +
                         2. * engine::CameraProjection::kScaleError *
                             (1.01 * m * std::fabs(perUnitI) + 1.5 * std::fabs(screen[i]));
    return Axis{glm::dot(h00row, v) * perUnitI, 0., 0., keep * v[i] * perUnitI + 0.5 * screen[i],
                slack};
  };
  double sum = 0.;
  for (std::size_t i = 0; i < base_.count; ++i) {
    const glm::dvec3 v = glm::dvec3(base_.points[i]) - eye;
    const double m = std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
    const Point point{v, axisOf(h00.x, v, m, 0), axisOf(h00.y, v, m, 1)};
    for (const Axis& axis : {point.x, point.y})
      sum += axis.a + axis.d + axis.slack;
    points_[i] = point;
  }
  count_ = base_.count;
  lastOff_ = 0;
  return std::isfinite(sum + size_.x + size_.y + restNorm2_);
}

std::optional<bool> TrialBound::OnScreenAt(float share) {
  if (!bounded_) return std::nullopt;
  const double s = share;
  const double c0 = linear_       ? 1. - s
                    : longSeries_ ? LongSine((1. - s) * angle_)
                                  : ShortSine((1. - s) * angle_);
  const double c1 = linear_ ? s : longSeries_ ? LongSine(s * angle_) : ShortSine(s * angle_);
  const double n2 = restNorm2_ * (c0 * c0 + 2. * c0 * c1 * toW_ + c1 * c1 * toNorm2_);
  openCount_ = 0;
  if (!(n2 > 0.)) {
    while (openCount_ < count_) {
      open_[openCount_] = openCount_;
      ++openCount_;
    }
    return std::nullopt;
  }
  const double scale = 1. / n2;
  const double k0 = c0 * c0 * scale, k1 = c0 * c1 * scale, k2 = c1 * c1 * scale;
  for (std::size_t n = 0; n < count_; ++n) {
    const std::size_t i = n == 0 ? lastOff_ : n == lastOff_ ? 0 : n;
    const Point& point = points_[i];
    const double x = k0 * point.x.a + k1 * point.x.b + k2 * point.x.c + point.x.d;
    const double y = k0 * point.y.a + k1 * point.y.b + k2 * point.y.c + point.y.d;
    const double sx = point.x.slack, sy = point.y.slack;
    if (x < -sx || x > size_.x + sx || y < -sy || y > size_.y + sy) {
      lastOff_ = i;
      return false;
    }
    if (!(x >= sx && x <= size_.x - sx && y >= sy && y <= size_.y - sy)) open_[openCount_++] = i;
  }
  if (openCount_ > 0) return std::nullopt;
  return true;
}
