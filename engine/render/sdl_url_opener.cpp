/*
 * Turns a non-zero result of SDL_OpenURL into a log line, and moves a new opener into the engine
 * as an EndOfFrame system.
 */
#include "engine/render/sdl_url_opener.h"

#include <SDL.h>

#include <memory>

#include "engine/core/log.h"

namespace engine {

void SystemUrlOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) LogWarning("could not open " + url + ": " + SDL_GetError());
}

SystemUrlOpener& InstallSystemUrlOpener(Engine& engine) {
  return engine.AddSystem(std::make_unique<SystemUrlOpener>(), FrameStage::EndOfFrame);
}

}  // namespace engine
