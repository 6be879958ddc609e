// The floor the game's costs are measured against: an empty SDL2 window (720 x 1280, software
// renderer) that clears to a background and draws one label each frame, nothing else. It takes
// the game's `--frames N` (default 1) and, with `--report`, prints the process's CPU time per
// frame over the frames after the first, in milliseconds.
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](timeval t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int Fail(const char* what) {
  std::fprintf(stderr, "floor: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 1;
  bool report = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--report") == 0) {
      report = true;
    }
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("cannot start SDL");
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  if (!window) return Fail("cannot open a window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return Fail("cannot create a renderer");
  if (TTF_Init() != 0) return Fail("cannot start fonts");
  TTF_Font* font = TTF_OpenFont(kFont, 32);
  if (!font) return Fail("cannot open the font");
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Shell Game", SDL_Color{255, 255, 255, 255});
  SDL_Texture* label = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
  if (!label) return Fail("cannot make the label");
  const SDL_Rect where{(kWidth - surface->w) / 2, (kHeight - surface->h) / 2, surface->w,
                       surface->h};
  SDL_FreeSurface(surface);

  double cpuAfterFirst = 0.0;
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 28, 112, 64, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, label, nullptr, &where);
    SDL_RenderPresent(renderer);
    if (frame == 0) cpuAfterFirst = ProcessCpuSeconds();
  }
  if (report && frames > 1) {
    std::printf("cpu_ms_per_frame %.4f\n",
                (ProcessCpuSeconds() - cpuAfterFirst) * 1000.0 / (frames - 1));
  }
  SDL_DestroyTexture(label);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
