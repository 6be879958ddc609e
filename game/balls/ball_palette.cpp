/*
 * Supplies the colour-safe ball palette and measures how different two colours look to a given
 * viewer. SeenAs decodes the channels to linear light, applies the matrix for the viewer's vision,
 * and converts the result through XYZ to CIELAB; DeltaE then takes the distance between two such
 * results. The order matters, since the matrices hold for linear values and not for coded ones.
 */
#include "game/balls/ball_palette.h"

#include <algorithm>
#include <cmath>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

constexpr Matrix kTypical = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row gives one output channel from linear red, green and blue. The rows sum to about 1, so
// greys, white included, stay as they are.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

const Matrix& MatrixOf(ColourVision vision) {
  switch (vision) {
    case ColourVision::Protanopia:
      return kProtanopia;
    case ColourVision::Deuteranopia:
      return kDeuteranopia;
    case ColourVision::Tritanopia:
      return kTritanopia;
    default:
      return kTypical;
  }
}

double Linear(float channel) {
  const double c = static_cast<double>(channel);
  // Undoes the sRGB coding, with a straight segment near black: a channel of 0.5 becomes about
  // 0.214.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
  constexpr double delta = 6.0 / 29.0;
  // The straight part replaces the cube root at or below about 0.00886. At 0 it gives 4/29, which
  // makes the lightness 116 * 4/29 - 16 = 0.
  return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

}  // namespace

const std::array<BallMark, kBallColours>& ColourSafeBalls() {
  // The position is the ball index, so the order must stay red, green, blue, yellow, white to
  // agree with the plain balls and the colour words.
  static const std::array<BallMark, kBallColours> balls = {{
      {engine::Color::FromBytes(200, 40, 30), BallSymbol::Cross, "\u271A"},   // heavy cross
      {engine::Color::FromBytes(0, 150, 110), BallSymbol::Ring, "\u25CB"},    // white circle
      {engine::Color::FromBytes(40, 80, 200), BallSymbol::Stripe, "\u25AC"},  // black rectangle
      {engine::Color::FromBytes(250, 215, 40), BallSymbol::Star, "\u2605"},   // black star
      {engine::Color::FromBytes(245, 245, 240), BallSymbol::Dot, "\u25CF"},   // black circle
  }};
  return balls;
}

Lab SeenAs(const engine::Color& colour, ColourVision vision) {
  const std::array<double, 3> linear = {Linear(colour.r), Linear(colour.g), Linear(colour.b)};
  const Matrix& m = MatrixOf(vision);
  std::array<double, 3> seen{};
  for (std::size_t row = 0; row < 3; ++row) {
    const double sum = m[row][0] * linear[0] + m[row][1] * linear[1] + m[row][2] * linear[2];
    // The matrices can leave the displayable range: pure green under protanopia gives red 1.053
    // and blue -0.048, which become 1 and 0.
    seen[row] = std::clamp(sum, 0.0, 1.0);
  }
  const double x = 0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2];
  const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
  const double z = 0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2];
  // Dividing by the D65 white point brings white to about 1 on each axis, hence lightness near 100
  // with a and b near 0. Y needs no division because its white is already 1.
  const double fx = LabCurve(x / 0.95047), fy = LabCurve(y), fz = LabCurve(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE(const Lab& first, const Lab& second) {
  return std::hypot(first.l - second.l, first.a - second.a, first.b - second.b);
}
