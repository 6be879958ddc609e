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
class Image;
class Button;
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

// The game's look, for the stand-ins' screens that stand in its place (the house ad, the
// leaderboard): its backdrop, title, text and control colours, bold upper-case labels on
// rounded controls.
inline constexpr engine::Color kGameBackdropColor = engine::Color::FromBytes(0x18, 0x20, 0x3a);
inline constexpr engine::Color kGameBarColor = engine::Color::FromBytes(0x0e, 0x14, 0x28);
inline constexpr engine::Color kGameTitleColor = engine::Color::FromBytes(0xff, 0xd8, 0x6b);
inline constexpr engine::Color kGameTextColor = engine::Color::FromBytes(0xff, 0xff, 0xff);
inline constexpr engine::Color kGameHintColor = engine::Color::FromBytes(0x9f, 0xb0, 0xd8);
inline constexpr engine::Color kGameRowColor = engine::Color::FromBytes(0x22, 0x30, 0x5a);
inline constexpr engine::Color kGameButtonColor = engine::Color::FromBytes(0xff, 0x9f, 0x1c);
inline constexpr engine::Color kGameButtonInkColor = engine::Color::FromBytes(0x3a, 0x1d, 0x00);

// A rounded panel of `color` on `object` where the painted sprites are there (every run with
// a front end), a plain one otherwise.
engine::Image* AddOverlayPanel(engine::Engine& engine, engine::SceneObject& object,
                               const engine::Color& color);

// A control in the game's look on `object`: a rounded `color` panel with `label` in bold
// `ink`, `fontSize` canvas units, centred over it.
engine::Button* AddOverlayButton(engine::Engine& engine, engine::SceneObject& object,
                                 const std::string& label, float fontSize,
                                 const engine::Color& color, const engine::Color& ink);

// Scales `canvas` (made by MakeOverlayCanvas) so that its units are those of a `reference`
// screen, scaled by OverlayScale for `screen`, and lays it over the screen again.
void FitOverlayToReference(engine::SceneObject& canvas, const engine::Screen& screen,
                           glm::vec2 reference);

// How much the stand-ins' on-screen parts, sized in the pixels of a `reference` screen
// (720 x 1280 unless said), are scaled on `screen`: the smaller of its width and height ratios
// to that, so they fit across a narrow window and down a short one. 1 for an empty screen.
float OverlayScale(const engine::Screen& screen, glm::vec2 reference = {720.f, 1280.f});

}  // namespace sdk
