#include "engine/render/shape_painting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/work_pool.h"
#include "engine/render/color_bytes.h"

namespace engine {
namespace {

constexpr int kSamplesPerAxis = 4;
// Where the colour bends by more than this (a second difference of the centres, premultiplied,
// in any direction) an edge or a sharp highlight may cross the pixel. Below it the pixel's centre
// is its average to well within a byte: the two differ by about a 24th of the bend.
constexpr float kBend = 4.f / 255.f;

glm::vec4 Premultiplied(glm::vec4 c) {
  return {glm::vec3(c) * c.a, c.a};
}

// `shade` answers a colour with coverage for a point in pixels: rgb straight, a in 0..1.
template <class Shade>
glm::vec4 PixelCentre(const Shade& shade, int x, int y) {
  return Premultiplied(
      shade(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
}

// The average of kSamplesPerAxis^2 samples spread evenly over the pixel, premultiplied, so that
// edges blend with nothing rather than with black.
template <class Shade>
glm::vec4 PixelAverage(const Shade& shade, int x, int y) {
  const float step = 1.f / kSamplesPerAxis;
  glm::vec4 sum(0.f);
  for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
    for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
      const glm::vec2 at(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * step,
                         static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * step);
      sum += Premultiplied(shade(at));
    }
  }
  return sum / static_cast<float>(kSamplesPerAxis * kSamplesPerAxis);
}

// The largest bend through `centre` in any channel, along the line from `before` to `after`.
glm::vec4 Bend(glm::vec4 before, glm::vec4 centre, glm::vec4 after) {
  return glm::abs(before + after - 2.f * centre);
}

void Store(Texture& texture, int x, int y, glm::vec4 premultiplied) {
  const glm::vec3 rgb =
      premultiplied.a > 0.f ? glm::vec3(premultiplied) / premultiplied.a : glm::vec3(0.f);
  std::uint8_t* out =
      &texture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) +
                       static_cast<std::size_t>(x)) *
                      4];
  out[0] = ChannelToByte(rgb.r);
  out[1] = ChannelToByte(rgb.g);
  out[2] = ChannelToByte(rgb.b);
  out[3] = ChannelToByte(premultiplied.a);
}

// Calls `paint(firstRow, endRow)` for bands of rows that together cover `height`, on the shared
// pool, and returns when all are done.
template <class PaintBand>
void InBands(int height, const PaintBand& paint) {
  constexpr int kRowsPerBand = 64;
  std::vector<std::function<void()>> bands;
  for (int first = 0; first < height; first += kRowsPerBand)
    bands.emplace_back(
        [&paint, first, end = std::min(first + kRowsPerBand, height)] { paint(first, end); });
  SharedWorkPool().Run(std::move(bands));
}

// Shades each pixel's centre once and averages many samples only where the colour bends through
// the centre across or along the rows or along a diagonal: there an edge or a sharp highlight may
// cross the pixel. Every point of a pixel lies among the centres round it, so a straight edge
// through it always parts the centre from a neighbour and bends one of those lines.
template <class Shade>
std::unique_ptr<Texture> Paint(int width, int height, const Shade& shade) {
  auto texture = std::make_unique<Texture>(width, height);
  InBands(height, [&](int firstRow, int endRow) {
    // Three rows of centres (above, this one, below), each a pixel wider on both sides: edges
    // along the texture's border are found against the shade just outside it.
    const auto stride = static_cast<std::size_t>(width + 2);
    std::vector<glm::vec4> rows(stride * 3);
    auto row = [&](int y) {
      return rows.data() + static_cast<std::size_t>((y - firstRow + 3) % 3) * stride;
    };
    auto shadeRow = [&](int y) {
      glm::vec4* centres = row(y);
      for (int x = -1; x <= width; ++x)
        centres[x + 1] = PixelCentre(shade, x, y);
    };
    shadeRow(firstRow - 1);
    shadeRow(firstRow);
    for (int y = firstRow; y < endRow; ++y) {
      shadeRow(y + 1);
      const glm::vec4* above = row(y - 1) + 1;
      const glm::vec4* here = row(y) + 1;
      const glm::vec4* below = row(y + 1) + 1;
      for (int x = 0; x < width; ++x) {
        const glm::vec4 centre = here[x];
        const glm::vec4 bend = glm::max(
            glm::max(Bend(here[x - 1], centre, here[x + 1]), Bend(above[x], centre, below[x])),
            glm::max(Bend(above[x - 1], centre, below[x + 1]),
                     Bend(above[x + 1], centre, below[x - 1])));
        const bool edge = std::max(std::max(bend.r, bend.g), std::max(bend.b, bend.a)) > kBend;
        Store(*texture, x, y, edge ? PixelAverage(shade, x, y) : centre);
      }
    }
  });
  return texture;
}

// For pictures with no edges whose every pixel is smooth or of one shade: each pixel is its centre.
template <class Shade>
std::unique_ptr<Texture> PaintCentres(int width, int height, const Shade& shade) {
  auto texture = std::make_unique<Texture>(width, height);
  InBands(height, [&](int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
      for (int x = 0; x < width; ++x)
        Store(*texture, x, y, PixelCentre(shade, x, y));
    }
  });
  return texture;
}

glm::vec3 Rgb(Color c) {
  return {c.r, c.g, c.b};
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// A repeatable value in 0..1 for a pixel, for grain without a random source.
float Hash(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 0.6f, 0.66f));  // x right, y up, z out
const float kCupNormalScale = 1.f / std::sqrt(1.0625f);

}  // namespace

std::unique_ptr<Texture> PaintBall(Color base, int diameter) {
  const float radius = static_cast<float>(diameter) * 0.5f - 1.f;
  const float centre = static_cast<float>(diameter) * 0.5f;
  const glm::vec3 colour = Rgb(base);
  const glm::vec3 halfway = glm::normalize(kLight + glm::vec3(0.f, 0.f, 1.f));
  return Paint(diameter, diameter, [=](glm::vec2 p) {
    const glm::vec2 n2((p.x - centre) / radius, (centre - p.y) / radius);
    const float d2 = glm::dot(n2, n2);
    if (d2 >= 1.f) return glm::vec4(0.f);
    const glm::vec3 normal(n2, std::sqrt(1.f - d2));
    const float diffuse = std::max(glm::dot(normal, kLight), 0.f);
    const float rim = 1.f - 0.45f * Smooth(0.72f, 1.f, std::sqrt(d2));
    // A small bright spot over a broad soft glow reads as a glossy ball.
    const float facing = std::max(glm::dot(normal, halfway), 0.f);
    const float f2 = facing * facing;
    const float f4 = f2 * f2;
    const float f8 = f4 * f4;
    const float f40 = f8 * f8 * f8 * f8 * f8;
    const float highlight = 0.55f * f40 + 0.12f * f4 * f2;
    const glm::vec3 lit = colour * (0.4f + 0.7f * diffuse) * rim + glm::vec3(highlight);
    return glm::vec4(glm::min(lit, glm::vec3(1.f)), 1.f);
  });
}

std::unique_ptr<Texture> PaintCup(Color base, int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float centreX = w * 0.5f;
  const float topY = h * 0.1f;
  const float bottomY = h * 0.88f;
  const float topHalf = w * 0.3f;
  const float bottomHalf = w * 0.47f;
  const float topRadiusY = h * 0.06f;
  const float bottomRadiusY = h * 0.08f;
  const glm::vec3 colour = Rgb(base);

  return Paint(width, height, [=](glm::vec2 p) {
    const float dx = p.x - centreX;
    // The closed end: an ellipse seen from above, lit flat with a soft edge line.
    const float top =
        (dx / topHalf) * (dx / topHalf) + ((p.y - topY) / topRadiusY) * ((p.y - topY) / topRadiusY);
    if (top <= 1.f) {
      const float edge = Smooth(0.7f, 1.f, top);
      const glm::vec3 face = colour * (0.95f - 0.25f * edge) + glm::vec3(0.1f * (1.f - edge));
      return glm::vec4(glm::min(face, glm::vec3(1.f)), 1.f);
    }
    // The body: rows between the two ends, and the near half of the rim's ellipse below.
    const float v = std::clamp((p.y - topY) / (bottomY - topY), 0.f, 1.f);
    const float half = topHalf + (bottomHalf - topHalf) * v;
    const float u = dx / half;
    if (std::abs(u) >= 1.f || p.y < topY) return glm::vec4(0.f);
    const float rimDepth = bottomRadiusY * std::sqrt(std::max(1.f - u * u, 0.f));
    const float lowest = bottomY + rimDepth;
    if (p.y > lowest) return glm::vec4(0.f);

    // The normal (u, 0.25, sqrt(1 - u^2)) is always sqrt(1.0625) long.
    const glm::vec3 normal(u, 0.25f, std::sqrt(std::max(1.f - u * u, 0.f)));
    const float diffuse = std::max(glm::dot(normal, kLight) * kCupNormalScale, 0.f);
    const float stripe = 0.4f * std::exp(-((u + 0.45f) / 0.12f) * ((u + 0.45f) / 0.12f));
    glm::vec3 body = colour * (0.35f + 0.75f * diffuse) + glm::vec3(stripe);
    // A band round the middle, lighter, for a turned look.
    const float band = Smooth(0.33f, 0.36f, v) * (1.f - Smooth(0.42f, 0.45f, v));
    body = glm::mix(body, body * 1.25f + glm::vec3(0.05f), band * 0.6f);
    // The rolled rim: a bright lip along the bottom edge and a shadowed groove above it.
    const float fromEdge = (lowest - p.y) / h;
    const float lip = 1.f - Smooth(0.f, 0.035f, fromEdge);
    const float groove = Smooth(0.035f, 0.045f, fromEdge) * (1.f - Smooth(0.05f, 0.065f, fromEdge));
    body = body * (1.f - 0.35f * groove) + glm::vec3(0.3f * lip * (0.5f + 0.5f * diffuse));
    return glm::vec4(glm::min(body, glm::vec3(1.f)), 1.f);
  });
}

std::unique_ptr<Texture> PaintFelt(Color base, int size) {
  const float s = static_cast<float>(size);
  const glm::vec3 colour = Rgb(base);
  // The grain is one value a pixel and the vignette is smooth: no edges to look for.
  return PaintCentres(size, size, [=](glm::vec2 p) {
    const glm::vec2 fromCentre = (p - glm::vec2(s * 0.5f)) / (s * 0.5f);
    const float vignette = 1.f - 0.22f * Smooth(0.4f, 1.45f, glm::length(fromCentre));
    const float grain = 0.94f + 0.12f * Hash(static_cast<int>(p.x), static_cast<int>(p.y));
    return glm::vec4(glm::min(colour * vignette * grain, glm::vec3(1.f)), 1.f);
  });
}

std::unique_ptr<Texture> PaintShadow(int width, int height, float opacity) {
  const glm::vec2 half(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
  return Paint(width, height, [=](glm::vec2 p) {
    const float d = glm::length((p - half) / half);
    const float falloff = 1.f - Smooth(0.f, 1.f, d);
    return glm::vec4(0.f, 0.f, 0.f, opacity * falloff * falloff);
  });
}

std::unique_ptr<Texture> PaintRoundedRect(int width, int height, float radius) {
  const glm::vec2 half(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
  return Paint(width, height, [=](glm::vec2 p) {
    // Distance outside a rectangle shrunk by the radius; within the radius is inside.
    const glm::vec2 q = glm::abs(p - half) - (half - glm::vec2(radius));
    const float outside =
        glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f);
    return glm::vec4(1.f, 1.f, 1.f, outside <= radius ? 1.f : 0.f);
  });
}

std::unique_ptr<Texture> PaintSolid(Color color, int size) {
  return PaintCentres(size, size, [=](glm::vec2) { return glm::vec4(Rgb(color), color.a); });
}

}  // namespace engine
