#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/color.h"

namespace engine {
class Engine;
struct Screen;
class SceneObject;
class RectTransform;
class Text;
}  // namespace engine

namespace sdk {

// Sorting orders of the stand-ins' on-screen parts: above every canvas of the game, the
// interstitial above everything.
inline constexpr int kBannerSortingOrder = 30000;
inline constexpr int kLeaderboardSortingOrder = 31000;
inline constexpr int kReviewSortingOrder = 31500;
inline constexpr int kInterstitialSortingOrder = 32000;

// A root canvas with a ray-caster in the kept scene, so it outlives scene loads like a vendor
// SDK's own views do; hidden and never saved. Canvas units are screen pixels.
engine::SceneObject* MakeOverlayCanvas(engine::Engine& engine, const std::string& name,
                                       int sortingOrder);

// A child rect of `parent` between the anchors (fractions of the parent), with `sizeDelta`
// added to the anchor box and its pivot at `pivot`.
engine::SceneObject* MakeOverlayRect(engine::Engine& engine, engine::SceneObject& parent,
                                     const std::string& name, glm::vec2 anchorMin,
                                     glm::vec2 anchorMax, glm::vec2 sizeDelta = {0.f, 0.f},
                                     glm::vec2 pivot = {0.5f, 0.5f});

// A text filling `object`'s rect, centred, not a ray-cast target.
engine::Text* AddOverlayText(engine::SceneObject& object, const std::string& text, float fontSize,
                             const engine::Color& color);

engine::RectTransform& RectOf(engine::SceneObject& object);

// How much the stand-ins' on-screen parts, sized in the pixels of a 720 x 1280 screen, are
// scaled on `screen`: the smaller of its width and height ratios to that, so they fit across a
// narrow window and down a short one. 1 for an empty screen.
float OverlayScale(const engine::Screen& screen);

}  // namespace sdk
