#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/autoplay.h"
#include "engine/core/object.h"

class TrickeryManager;

namespace engine {
class Engine;
}  // namespace engine

// Lets a browser test play the page by real clicks (the page's ?guide). An autoplay bot that
// picks right half the time looks at the game, but its taps are not pushed into the input: each
// is published as the place to click next, and the bot waits until a click has come in through
// the browser before it looks again. shellgame_guide() (exported to the page's script) answers
// {"tap":[x,y],"taps":N,"best":B,"turns":T}: the last published place as fractions of the
// canvas from its top-left corner, how many were published, the stored best score (-1 until
// the game is there) and the turns played. shellgame_locate(name) answers {"at":[x,y]}, the
// centre of the first active interface object called `name` in the same fractions, or
// {"at":[-1,-1]} when there is none: a test clicks buttons the bot does not (the settings, say).
class WebGuide {
 public:
  WebGuide(engine::Engine& engine, std::uint32_t seed);

  void BeforeFrame();
  void AfterFrame();
  std::string Describe();
  std::string Locate(std::string_view name) const;

 private:
  glm::vec2 ToCanvas(glm::vec2 screen) const;

  engine::Engine& engine_;
  std::unique_ptr<Autoplay> bot_;
  engine::Ref<TrickeryManager> game_;
  glm::vec2 tap_{-1.f, -1.f};
  int taps_ = 0;
  bool waiting_ = false;  // a published tap has not been clicked yet
};
