/*
 * Backs the engine's clipboard interface with SDL's calls, logging a failed copy as a warning and
 * reporting it through the result.
 */
#include "engine/render/sdl_clipboard.h"

#include <SDL.h>

#include <memory>

#include "engine/core/log.h"

namespace engine {

bool SystemClipboard::Put(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  LogWarning(std::string("could not copy to the clipboard: ") + SDL_GetError());
  return false;
}

std::string SystemClipboard::Text() const {
  char* text = SDL_GetClipboardText();  // an empty string, never none, when there is no text
  std::string copy = text ? text : "";
  // SDL allocates this text for the caller, so it is freed here, after the copy is made.
  SDL_free(text);
  return copy;
}

SystemClipboard& InstallSystemClipboard(Engine& engine) {
  return engine.AddSystem(std::make_unique<SystemClipboard>(), FrameStage::EndOfFrame);
}

}  // namespace engine
