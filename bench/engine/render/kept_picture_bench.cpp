// Making the Game scene's kept upright pictures as its first frame on a 760 x 1352 window does:
// the glow (the shadow picture much enlarged, wider than the screen, blended over the clear
// colour) and the felt (an opaque picture a little enlarged, copied as it is). Large pictures
// are made on the shared pool, so the time is the wall clock's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/color.h"
#include "engine/render/rect_raster.h"
#include "engine/render/shape_painting.h"
#include "engine/render/texture.h"

namespace {

// The window's layout: XRGB, as an X11 window has it.
constexpr engine::RasterTarget kWindow{nullptr, 760, 1352, 760 * 4, 16, 8, 0, 24, false};

void BM_KeptGlow(benchmark::State& state) {
  const std::unique_ptr<engine::Texture> shadow = engine::PaintShadow(128, 64, 0.55f);
  const std::uint8_t tint[4] = {90, 120, 200, 80};
  const std::uint8_t clear[4] = {26, 32, 56, 255};
  for (auto _ : state) {
    engine::StretchedParts parts;
    benchmark::DoNotOptimize(parts.Finished(*shadow, {0, 0, 128, 64}, 1182, 844, {211, 0, 760, 844},
                                            tint, kWindow, clear));
  }
}
BENCHMARK(BM_KeptGlow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeptFelt(benchmark::State& state) {
  const std::unique_ptr<engine::Texture> felt =
      engine::PaintFelt(engine::Color::FromBytes(28, 112, 64), 256);
  const std::uint8_t untinted[4] = {255, 255, 255, 255};
  for (auto _ : state) {
    engine::StretchedParts parts;
    benchmark::DoNotOptimize(parts.Finished(*felt, {0, 0, 256, 256}, 704, 366, {0, 0, 704, 366},
                                            untinted, kWindow, nullptr));
  }
}
BENCHMARK(BM_KeptFelt)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
