#include "engine/render/shape_painting.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color_bytes.h"

namespace engine {
namespace {

constexpr int kSamplesPerAxis = 4;

// `shade` answers a colour with coverage for a point in pixels: rgb straight, a in 0..1 (0
// where the shape is absent). Averages kSamplesPerAxis^2 samples per pixel (premultiplied, so
// edges blend with nothing rather than with black) and stores them straight.
template <class Shade>
void PaintRows(Texture& texture, int firstRow, int endRow, const Shade& shade) {
  const float step = 1.f / kSamplesPerAxis;
  const int width = texture.width;
  for (int y = firstRow; y < endRow; ++y) {
    for (int x = 0; x < width; ++x) {
      glm::vec4 sum(0.f);
      for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
          const glm::vec2 at(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * step,
                             static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * step);
          const glm::vec4 c = shade(at);
          sum += glm::vec4(glm::vec3(c) * c.a, c.a);
        }
      }
      sum /= static_cast<float>(kSamplesPerAxis * kSamplesPerAxis);
      const glm::vec3 rgb = sum.a > 0.f ? glm::vec3(sum) / sum.a : glm::vec3(0.f);
      std::uint8_t* out =
          &texture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4];
      out[0] = ChannelToByte(rgb.r);
      out[1] = ChannelToByte(rgb.g);
      out[2] = ChannelToByte(rgb.b);
      out[3] = ChannelToByte(sum.a);
    }
  }
}

// Bands of rows are painted on threads of their own: every pixel depends only on its own
// samples, so the picture is the same as painted on one, and start-up waits less for it.
template <class Shade>
std::unique_ptr<Texture> Paint(int width, int height, const Shade& shade) {
  auto texture = std::make_unique<Texture>(width, height);
  constexpr int kRowsPerBand = 32;
  const int bands = (height + kRowsPerBand - 1) / kRowsPerBand;
  const int threads =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(bands, 1));
  std::atomic<int> nextBand{0};
  auto work = [&] {
    for (int band = nextBand++; band < bands; band = nextBand++) {
      PaintRows(*texture, band * kRowsPerBand, std::min(height, (band + 1) * kRowsPerBand), shade);
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(static_cast<std::size_t>(threads - 1));
  for (int i = 1; i < threads; ++i)
    helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers)
    helper.join();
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
    const float highlight = 0.55f * std::pow(facing, 40.f) + 0.12f * std::pow(facing, 6.f);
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

    const glm::vec3 normal(u, 0.25f, std::sqrt(std::max(1.f - u * u, 0.f)));
    const float diffuse = std::max(glm::dot(glm::normalize(normal), kLight), 0.f);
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
  return Paint(size, size, [=](glm::vec2 p) {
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
  return Paint(size, size, [=](glm::vec2) { return glm::vec4(Rgb(color), color.a); });
}

}  // namespace engine
