/*
 * Translates SDL events into engine state. Handle applies keys, pointer moves, pausing and
 * quitting at once, and returns a WindowRequest for what the caller must do to the window. Touches
 * are gathered in fingers_ instead and sent as one list by FlushTouches, which then moves their
 * phases on for the next frame. The flush must therefore follow each frame's events, even when
 * there were none, since a postponed end goes out only there.
 */
#include "engine/render/sdl_events.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {
namespace {

// Scales by screen pixels per window unit and flips y, because SDL counts y down from the top.
// With a 400 x 300 window and an 800 x 600 screen, (100, 50) becomes (200, 500). A window side of
// zero uses a scale of 1, which avoids dividing by zero.
glm::vec2 WindowToScreen(float x, float y, glm::ivec2 windowSize, glm::ivec2 screenSize) {
  const float sx =
      windowSize.x > 0 ? static_cast<float>(screenSize.x) / static_cast<float>(windowSize.x) : 1.f;
  const float sy =
      windowSize.y > 0 ? static_cast<float>(screenSize.y) / static_cast<float>(windowSize.y) : 1.f;
  return {x * sx, static_cast<float>(screenSize.y) - y * sy};
}

}  // namespace

std::optional<Key> KeyFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F11:
      return Key::F11;
    case SDLK_1:
      return Key::Num1;
    case SDLK_2:
      return Key::Num2;
    case SDLK_3:
      return Key::Num3;
    case SDLK_4:
      return Key::Num4;
    case SDLK_5:
      return Key::Num5;
    case SDLK_TAB:
      return Key::Tab;
    default:
      return std::nullopt;
  }
}

WindowRequest SdlEventTranslator::Handle(const SDL_Event& event, Engine& engine,
                                         glm::ivec2 windowSize, glm::ivec2 screenSize) {
  Input& input = engine.input();
  switch (event.type) {
    case SDL_QUIT:
      engine.quitRequested = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      engine.SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine.SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          engine.quitRequested = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          engine.SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          engine.SetPaused(false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return WindowRequest::Resized;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      const auto key = KeyFromSdl(event.key.keysym.sym);
      if (!key) break;
      if (event.type == SDL_KEYUP) {
        input.PushKeyUp(*key);
        break;
      }
      input.PushKeyDown(*key);
      if (*key == Key::F11) return WindowRequest::ToggleFullscreen;
      break;
    }
    case SDL_MOUSEMOTION:
      input.PushPointerMove(WindowToScreen(static_cast<float>(event.motion.x),
                                           static_cast<float>(event.motion.y), windowSize,
                                           screenSize));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) break;
      const glm::vec2 at =
          WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                         windowSize, screenSize);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PushPointerDown(at);
      } else {
        input.PushPointerUp(at);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions arrive as fractions of the window, so its size plays no part: y 0.25 on a
      // screen 1000 pixels high becomes 750.
      const glm::vec2 at(event.tfinger.x * static_cast<float>(screenSize.x),
                         (1.f - event.tfinger.y) * static_cast<float>(screenSize.y));
      Finger* finger = Find(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (!finger) {
          fingers_.push_back({event.tfinger.fingerId, {FreeFingerNumber(), at, TouchPhase::Began}});
          finger = &fingers_.back();
        }
        finger->touch = {finger->touch.fingerId, at, TouchPhase::Began};
      } else if (!finger) {
        // A move or lift of a finger that is not tracked is dropped before touchesChanged_ is set.
        break;
      } else if (event.type == SDL_FINGERMOTION) {
        finger->touch.position = at;
        // Began stays until a flush has sent it, so a finger that lands and moves in one frame is
        // still reported as new.
        if (finger->touch.phase != TouchPhase::Began) finger->touch.phase = TouchPhase::Moved;
      } else {
        finger->touch.position = at;
        if (finger->touch.phase == TouchPhase::Began) {
          finger->endPending = true;
        } else {
          finger->touch.phase = TouchPhase::Ended;
        }
      }
      touchesChanged_ = true;
      break;
    }
    default:
      break;
  }
  return WindowRequest::None;
}

void SdlEventTranslator::FlushTouches(Input& input) {
  if (!touchesChanged_) return;
  std::vector<Touch> touches;
  touches.reserve(fingers_.size());
  for (const Finger& finger : fingers_)
    touches.push_back(finger.touch);
  input.PushTouches(std::move(touches));

  // Ended fingers go once they have been pushed, which frees their numbers. This comes before the
  // loop, which would otherwise turn them Stationary and keep them.
  std::erase_if(fingers_, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
  touchesChanged_ = false;
  for (Finger& finger : fingers_) {
    // For a tap inside one frame, the first flush pushes Began and then sets Ended here;
    // touchesChanged_ makes the second flush push that without a new event and drop the finger.
    if (finger.endPending) {
      finger.touch.phase = TouchPhase::Ended;
      finger.endPending = false;
      touchesChanged_ = true;
    } else {
      finger.touch.phase = TouchPhase::Stationary;
    }
  }
}

SdlEventTranslator::Finger* SdlEventTranslator::Find(SDL_FingerID id) {
  for (Finger& finger : fingers_) {
    if (finger.id == id) return &finger;
  }
  return nullptr;
}

// Gives the lowest number that no tracked finger holds: with 0 and 2 in use it is 1.
int SdlEventTranslator::FreeFingerNumber() const {
  for (int number = 0;; ++number) {
    const bool used = std::any_of(fingers_.begin(), fingers_.end(),
                                  [&](const Finger& f) { return f.touch.fingerId == number; });
    if (!used) return number;
  }
}

}  // namespace engine
