#pragma once

#include <functional>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class SceneObject;
class Button;
}  // namespace engine

namespace sdk {

// What the local backend's interstitial shows: a house ad for the game over the whole window,
// in the game's look. Its backdrop fills the window at every shape and takes the pointer from
// everything beneath; a small "AD" mark stands in the top-left corner and the CLOSE control in
// the top-right one; the game's title, a picture of its cups and ball (where the painted sprites
// are there) and a line of thanks stand in the middle, and the keys that close it are named at
// the bottom. Laid out in the units of a kHouseInterstitialReference screen (see
// FitOverlayToReference): as wide as the game's portrait layout, and only as tall as the ad's
// content needs, so a wide window shows it as large as its height allows.
inline constexpr glm::vec2 kHouseInterstitialReference{720.f, 1000.f};

struct HouseInterstitial {
  engine::SceneObject* canvas = nullptr;
  engine::Button* close = nullptr;  // the screen's default control, so Enter presses it
};

// Builds it on a new overlay canvas fitted to the engine's screen; `onClose` runs on a press
// of the close control.
HouseInterstitial MakeHouseInterstitial(engine::Engine& engine, std::function<void()> onClose);

}  // namespace sdk
