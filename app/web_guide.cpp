/*
 * Has a bot choose where to click and lets the page's script do the clicking. A tap from the bot
 * is stored as a canvas position and pauses the bot; the script reads it through the exported
 * functions, and a mouse release seen after a frame lets the bot go on. BeforeFrame and AfterFrame
 * therefore have to enclose the world's frame.
 */
#include "app/web_guide.h"

#include <emscripten.h>

#include <iostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/trickery/trickery_manager.h"

namespace {

constexpr double kGuideRightChance = 0.5;  // a game ends soon, and mostly with points
// The exported functions take no guide, so they find it here; until one is built they answer {}.
WebGuide* gGuide = nullptr;

}  // namespace

// The callback keeps `this`, so the guide must stay at one address while the bot lives.
WebGuide::WebGuide(engine::Engine& engine, std::uint32_t seed) : engine_(engine) {
  // Its turn lines go to the page's console.
  bot_ = std::make_unique<Autoplay>(engine, 1 << 30, seed, std::cout, kGuideRightChance,
                                    [this](glm::vec2 screen) {
                                      tap_ = ToCanvas(screen);
                                      ++taps_;
                                      waiting_ = true;
                                    });
  gGuide = this;
}

void WebGuide::BeforeFrame() {
  if (!waiting_) bot_->BeforeFrame();
}

// Any release of button 0 ends the wait, wherever it lands.
void WebGuide::AfterFrame() {
  if (waiting_ && engine_.input().GetMouseButtonUp(0)) waiting_ = false;
}

// Looks for the manager on each call until it is found, then keeps the reference.
std::string WebGuide::Describe() {
  if (!game_) game_ = engine_.scenes().FindFirstObjectOfType<TrickeryManager>();
  const int best = game_ ? game_.Get()->maxScore() : -1;
  return "{\"tap\":[" + std::to_string(tap_.x) + "," + std::to_string(tap_.y) +
         "],\"taps\":" + std::to_string(taps_) + ",\"best\":" + std::to_string(best) +
         ",\"turns\":" + std::to_string(bot_->turnsPlayed()) + "}";
}

std::string WebGuide::Locate(std::string_view name) const {
  glm::vec2 at(-1.f, -1.f);
  for (engine::Component* found :
       engine_.scenes().FindObjectsOfType(engine::RectTransform::StaticType())) {
    if (found->sceneObject().name != name) continue;
    const auto corners = static_cast<engine::RectTransform*>(found)->GetWorldCorners();
    // Corners 0 and 2 are opposite each other, so their mean is the centre.
    at = ToCanvas((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    break;
  }
  return "{\"at\":[" + std::to_string(at.x) + "," + std::to_string(at.y) + "]}";
}

// Screen points count up from the bottom, the canvas's from its top.
glm::vec2 WebGuide::ToCanvas(glm::vec2 screen) const {
  // On a screen of 800 x 600, the point (200, 450) becomes (0.25, 0.25).
  const glm::vec2 size(static_cast<float>(engine_.screen().width),
                       static_cast<float>(engine_.screen().height));
  return {screen.x / size.x, 1.f - screen.y / size.y};
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* shellgame_guide() {
  // Static so the returned pointer outlives the call; the next call overwrites the text, so the
  // caller must copy it first.
  static std::string answer;
  answer = gGuide ? gGuide->Describe() : std::string("{}");
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* shellgame_locate(const char* name) {
  static std::string answer;
  answer = gGuide ? gGuide->Locate(name) : std::string("{}");
  return answer.c_str();
}
