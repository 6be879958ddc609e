// A frame's new labels, as the Game scene's first frame has them (eight sizes, bold and not), laid
// out by a renderer that has laid out nothing yet: all in one frame, so that they are laid out on
// the shared pool a font to a thread, or one label a frame, one after another. Real time: the
// work is on other threads.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/sdl_renderer.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

engine::DrawList FirstScreenLabels() {
  const struct {
    const char* text;
    float size;
    bool bold;
  } kLabels[] = {{"SHELL GAME", 44.f, true}, {"0", 44.f, true},
                 {"SCORE", 22.f, true},      {"Watch the ball, then tap its cup", 34.f, false},
                 {"START", 50.f, true},      {"LEADERBOARD", 30.f, true},
                 {"DAILY", 28.f, true},      {"Items you take appear here", 26.f, false}};
  engine::DrawList list;
  float top = static_cast<float>(kHeight);
  for (const auto& label : kLabels) {
    engine::DrawItem& item = list.items.emplace_back();
    item.kind = engine::DrawItem::Kind::Text;
    item.corners[0] = {20.f, top - 80.f};
    item.corners[1] = {20.f, top};
    item.corners[2] = {700.f, top};
    item.corners[3] = {700.f, top - 80.f};
    item.color = {1.f, 1.f, 1.f, 0.95f};
    item.runs = {{label.text, {1.f, 1.f, 1.f, 1.f}}};
    item.fontSize = label.size;
    item.bold = label.bold;
    top -= 100.f;
  }
  return list;
}

void BM_NewLabels(benchmark::State& state) {
  const auto perFrame = static_cast<std::size_t>(state.range(0));
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface || TTF_Init() != 0) {
    state.SkipWithError("no surface or no font rendering");
    return;
  }
  const engine::DrawList labels = FirstScreenLabels();
  for (auto _ : state) {
    engine::SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface), surface);
    for (std::size_t first = 0; first < labels.items.size(); first += perFrame) {
      engine::DrawList frame;
      for (std::size_t i = first; i < first + perFrame && i < labels.items.size(); ++i)
        frame.items.push_back(labels.items[i]);
      renderer.Draw({0.1f, 0.1f, 0.2f, 1.f}, frame);
      renderer.EndFrame();
    }
  }
  TTF_Quit();
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_NewLabels)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
