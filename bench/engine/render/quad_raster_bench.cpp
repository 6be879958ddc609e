// The turned-quad raster alone on a 720 x 1280 picture in memory, with the shapes a shaking
// camera gives the Game scene: the glow (a small texture much enlarged, larger than the
// screen), the felt (a texture a little enlarged) and a solid rim.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/quad_raster.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// A quad of `size` centred on `centre`, turned by `degrees`, y down, texture over the whole.
engine::RasterQuad Turned(glm::vec2 centre, glm::vec2 size, float degrees) {
  const float radians = degrees * 3.14159265f / 180.f;
  const glm::vec2 across = glm::vec2(std::cos(radians), std::sin(radians)) * size.x * 0.5f;
  const glm::vec2 down = glm::vec2(-std::sin(radians), std::cos(radians)) * size.y * 0.5f;
  return {{centre - across + down, centre - across - down, centre + across - down,
           centre + across + down},
          {{0.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}}};
}

struct Picture {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight);
  engine::RasterTarget target{reinterpret_cast<std::uint8_t*>(pixels.data()), kWidth, kHeight,
                              kWidth * 4};
};

void CopyCase(benchmark::State& state, glm::vec2 size, int texelsAcross, int texelsDown) {
  Picture picture;
  std::vector<std::uint32_t> table(static_cast<std::size_t>(texelsAcross) * texelsDown,
                                   0x336699ffu);
  const engine::RasterTable from{table.data(), texelsAcross, texelsDown};
  const engine::RasterQuad quad = Turned({360.f, 640.f}, size, 0.4f);
  for (auto _ : state) {
    engine::CopyQuad(picture.target, {0, 0, kWidth, kHeight}, quad, from);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}

void BM_RasterGlow(benchmark::State& state) {
  CopyCase(state, {1120.f, 800.f}, 128, 64);
}
BENCHMARK(BM_RasterGlow)->Unit(benchmark::kMicrosecond);

// The glow as the first item of a frame: the screen cleared around it, then the copy.
void BM_RasterGlowOverClear(benchmark::State& state) {
  Picture picture;
  std::vector<std::uint32_t> table(128 * 64, 0x336699ffu);
  const engine::RasterTable from{table.data(), 128, 64};
  const engine::RasterQuad quad = Turned({360.f, 640.f}, {1120.f, 800.f}, 0.4f);
  std::vector<int> rows;
  for (auto _ : state) {
    engine::ClearAround(picture.target, {0, 0, kWidth, kHeight}, quad, 128, 64, 0xff102030u, rows);
    engine::CopyQuad(picture.target, {0, 0, kWidth, kHeight}, quad, from);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_RasterGlowOverClear)->Unit(benchmark::kMicrosecond);

void BM_RasterFelt(benchmark::State& state) {
  CopyCase(state, {666.f, 347.f}, 256, 256);
}
BENCHMARK(BM_RasterFelt)->Unit(benchmark::kMicrosecond);

void BM_RasterRim(benchmark::State& state) {
  Picture picture;
  const engine::RasterQuad quad = Turned({360.f, 640.f}, {693.f, 373.f}, 0.4f);
  for (auto _ : state) {
    engine::FillQuad(picture.target, {0, 0, kWidth, kHeight}, quad, 0xff203040u);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_RasterRim)->Unit(benchmark::kMicrosecond);

// Three cups of a premultiplied texture `across` x `down`, clear around its shape, drawn turned
// at `size` pixels and blended over what is there.
void BlendCups(benchmark::State& state, int across, int down, glm::vec2 size) {
  Picture picture;
  std::vector<std::uint32_t> table(static_cast<std::size_t>(across) * down);
  for (int y = 0; y < down; ++y) {
    for (int x = 0; x < across; ++x) {
      const bool inside = std::abs(x - across / 2) < across / 2 - y / 8;
      table[y * across + x] = inside ? (y % 16 == 0 ? 0x80403020u : 0xff6080a0u) : 0u;
    }
  }
  const engine::RasterTable from{table.data(), across, down};
  const engine::RasterQuad quad = Turned({360.f, 640.f}, size, 0.4f);
  for (auto _ : state) {
    for (int cup = 0; cup < 3; ++cup)
      engine::BlendQuad(picture.target, {0, 0, kWidth, kHeight}, quad, from);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}

// A cup over the felt, a little enlarged.
void BM_RasterCupBlend(benchmark::State& state) {
  BlendCups(state, 96, 112, {120.f, 140.f});
}
BENCHMARK(BM_RasterCupBlend)->Unit(benchmark::kMicrosecond);

// Cups as the Game scene draws them: a texture painted finer than the screen shows it, shrunk to
// about 40 %.
void BM_RasterCupShrunkBlend(benchmark::State& state) {
  BlendCups(state, 192, 224, {80.f, 93.f});
}
BENCHMARK(BM_RasterCupShrunkBlend)->Unit(benchmark::kMicrosecond);

}  // namespace
