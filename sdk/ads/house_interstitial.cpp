/*
 * Builds the full-window house ad as a tree of overlay rects: a canvas, a backdrop stretched over
 * it, and the rest as descendants of the backdrop. The canvas is fitted to the reference size, so
 * sizes and offsets are written in reference units. Small helpers place a rect either around its
 * parent's middle or in one of its corners, and the text and picture are built on them. The code
 * only builds the ad: the caller gets the canvas and the close button back and must remove the
 * canvas itself.
 */
#include "sdk/ads/house_interstitial.h"

#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "engine/render/builtin_sprites.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/common/overlay.h"

namespace sdk {

namespace {

constexpr engine::Color kCloseColor = engine::Color::FromBytes(0xfd, 0xf3, 0xdf);
constexpr engine::Color kCloseInkColor = engine::Color::FromBytes(0x2b, 0x21, 0x18);
// Canvas units of a kHouseInterstitialReference screen.
constexpr float kCornerMargin = 24.f;
constexpr glm::vec2 kCloseSize{208.f, 84.f};
constexpr glm::vec2 kMarkSize{84.f, 48.f};
constexpr glm::vec2 kCupSize{150.f, 175.f};
// Measured centre to centre: with cups 150 wide it leaves gaps of 40, and the three cups span 2 *
// 190 + 150 = 530 of the 720 units across.
constexpr float kCupSpacing = 190.f;
constexpr float kBallSize = 76.f;
constexpr float kCupsY = 0.f;  // the cups' centre, from the middle of the window

// A rect of `size` centred `at` units from the middle of `parent`.
engine::SceneObject* MakeCentred(engine::Engine& engine, engine::SceneObject& parent,
                                 const std::string& name, glm::vec2 size, glm::vec2 at) {
  engine::SceneObject* object =
      MakeOverlayRect(engine, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
  RectOf(*object).SetAnchoredPosition(at);
  return object;
}

// A rect of `size` in the corner at `corner` (0 or 1 on each axis), `kCornerMargin` from its
// edges.
engine::SceneObject* MakeInCorner(engine::Engine& engine, engine::SceneObject& parent,
                                  const std::string& name, glm::vec2 size, glm::vec2 corner) {
  // The corner serves as both anchors and as the pivot, so the rect's own corner sits on the
  // parent's and the rect lies inside it.
  engine::SceneObject* object = MakeOverlayRect(engine, parent, name, corner, corner, size, corner);
  // Points from the corner towards the middle, with y growing upward: corner {1, 1} gives {-1, -1}
  // and a position of {-24, -24}, while corner {0, 1} gives {24, -24}.
  const glm::vec2 inward(corner.x > 0.5f ? -1.f : 1.f, corner.y > 0.5f ? -1.f : 1.f);
  RectOf(*object).SetAnchoredPosition(inward * kCornerMargin);
  return object;
}

void AddText(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
             const std::string& text, float fontSize, const engine::Color& color, bool bold,
             glm::vec2 size, glm::vec2 at) {
  engine::SceneObject* object = MakeCentred(engine, parent, name, size, at);
  AddOverlayText(*object, text, fontSize, color)->bold = bold;
}

// Three cups with a ball before the middle one, where the painted sprites are there.
void AddPicture(engine::Engine& engine, engine::SceneObject& parent) {
  engine::AssetDatabase& assets = engine.assets();
  // Both sprites are required, so with either one not loaded the ad has no picture at all, not
  // half of one.
  if (!assets.IsLoaded(engine::builtin_sprites::kCup) ||
      !assets.IsLoaded(engine::builtin_sprites::kBallRed)) {
    return;
  }
  // Steps through -1, 0 and 1, which puts the cups' centres at x = -190, 0 and 190.
  for (int i = -1; i <= 1; ++i) {
    engine::SceneObject* cup =
        MakeCentred(engine, parent, "Cup", kCupSize, {static_cast<float>(i) * kCupSpacing, kCupsY});
    auto* image = cup->AddComponent<engine::Image>();
    image->sprite = assets.Load<engine::Sprite>(engine::builtin_sprites::kCup);
    image->raycastTarget = false;
  }
  // The ball's centre is at y = 0 - 87.5 - 38 - 12 = -137.5, so its top edge is 12 units below the
  // cups' lower edge.
  engine::SceneObject* ball =
      MakeCentred(engine, parent, "Ball", {kBallSize, kBallSize},
                  {0.f, kCupsY - kCupSize.y * 0.5f - kBallSize * 0.5f - 12.f});
  auto* image = ball->AddComponent<engine::Image>();
  image->sprite = assets.Load<engine::Sprite>(engine::builtin_sprites::kBallRed);
  image->raycastTarget = false;
}

}  // namespace

HouseInterstitial MakeHouseInterstitial(engine::Engine& engine, std::function<void()> onClose) {
  engine::SceneObject* canvas =
      MakeOverlayCanvas(engine, "Interstitial ad", kInterstitialSortingOrder);
  // Fits the canvas for the present screen size only; LocalAds makes the same call again when that
  // size changes.
  FitOverlayToReference(*canvas, engine.screen(), kHouseInterstitialReference);
  // The backdrop is a ray-cast target over the whole window: nothing beneath gets the pointer.
  engine::SceneObject* backdrop =
      MakeOverlayRect(engine, *canvas, "Backdrop", {0.f, 0.f}, {1.f, 1.f});
  backdrop->AddComponent<engine::Image>()->color = kGameBackdropColor;

  AddText(engine, *backdrop, "Title", "SHELL GAME", 84.f, kGameTitleColor, true, {680.f, 120.f},
          {0.f, 260.f});
  AddText(engine, *backdrop, "Tagline", "FIND THE BALL. BEAT YOUR BEST!", 34.f, kGameTextColor,
          true, {680.f, 56.f}, {0.f, 170.f});
  AddPicture(engine, *backdrop);
  AddText(engine, *backdrop, "Thanks", "Thanks for playing Shell Game!", 36.f, kGameHintColor,
          false, {680.f, 56.f}, {0.f, -290.f});

  engine::SceneObject* mark = MakeInCorner(engine, *backdrop, "Mark", kMarkSize, {0.f, 1.f});
  AddOverlayPanel(engine, *mark, kGameTitleColor)->raycastTarget = false;
  engine::SceneObject* markLabel = MakeOverlayRect(engine, *mark, "Label", {0.f, 0.f}, {1.f, 1.f});
  AddOverlayText(*markLabel, "AD", 28.f, kGameButtonInkColor)->bold = true;

  // The anchors span the full width, so the size's 0 adds no width and 48 is the height. The
  // bottom-centre pivot lets the next line lift the rect by exactly the margin.
  engine::SceneObject* hint =
      MakeOverlayRect(engine, *backdrop, "Hint", {0.f, 0.f}, {1.f, 0.f}, {0.f, 48.f}, {0.5f, 0.f});
  RectOf(*hint).SetAnchoredPosition({0.f, kCornerMargin});
  AddOverlayText(*hint, "House ad. Esc or Enter closes it.", 26.f, kGameHintColor);

  engine::SceneObject* close = MakeInCorner(engine, *backdrop, "Close", kCloseSize, {1.f, 1.f});
  engine::Button* button =
      AddOverlayButton(engine, *close, "CLOSE \xe2\x9c\x95", 34.f, kCloseColor, kCloseInkColor);
  button->isDefault = true;
  // A press only runs this callback. Nothing here destroys the canvas, so the callback has to see
  // to that.
  button->onClick.AddListener(std::move(onClose));
  return {canvas, button};
}

}  // namespace sdk
