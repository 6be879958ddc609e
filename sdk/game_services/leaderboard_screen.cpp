/*
 * Turns leaderboard entries into text lines and shows them as a full-screen overlay. Lines makes
 * the text, Open lays it out on a new canvas, and AddArea adds a headed space below the rows. The
 * order of the lines carries meaning: the first is the title, the last is the player's own best,
 * and their count decides where AddArea puts its heading. The backdrop and the button both lead to
 * Close, while OnFrame refits the canvas when the window changes size.
 */
#include "sdk/game_services/leaderboard_screen.h"

#include <utility>

#include "engine/data/field_table.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/common/overlay.h"

namespace sdk {

namespace {

// Canvas units of a kLeaderboardReference screen.
constexpr float kBarHeight = 112.f;
constexpr float kTitleSize = 44.f;
constexpr float kTitleMargin = 28.f;
constexpr float kTitleWidth = 460.f;  // from the bar's left edge, clear of the close button
constexpr glm::vec2 kCloseSize{168.f, 72.f};
constexpr float kCloseMargin = 24.f;
constexpr float kCloseLabelSize = 30.f;
// On the 720-unit reference width the column leaves 40 units free at each side, and the wider area
// leaves 20.
constexpr float kColumnWidth = 640.f;
constexpr float kAreaWidth = 680.f;
constexpr float kFirstRowTop = kBarHeight + 28.f;
constexpr float kRowHeight = 56.f;
constexpr float kRowPitch = 64.f;  // a row's height and the gap under it
constexpr float kLineSize = 32.f;
constexpr float kHeadingSize = 30.f;
constexpr float kHintSize = 26.f;
constexpr float kHintHeight = 40.f;
constexpr float kBottomMargin = 20.f;

// The top of row `i` (0 for the first line under the title) from the top of the screen.
float RowTop(std::size_t i) {
  // Row 0 starts at 112 + 28 = 140 and each further row 64 lower, so row 2 starts at 268.
  return kFirstRowTop + static_cast<float>(i) * kRowPitch;
}

// A rect across the column, `height` high, its top `top` units under the screen's top edge.
engine::SceneObject* MakeRow(engine::Engine& engine, engine::SceneObject& parent,
                             const std::string& name, float top, float width, float height) {
  engine::SceneObject* row =
      MakeOverlayRect(engine, parent, name, {0.5f, 1.f}, {0.5f, 1.f}, {width, height}, {0.5f, 1.f});
  // Anchored positions grow upwards, so a distance down from the top edge is negated.
  RectOf(*row).SetAnchoredPosition({0.f, -top});
  return row;
}

}  // namespace

ENGINE_DEFINE_TYPE(LeaderboardScreen, Behaviour) {}

// Gives at least three lines, since a title, one score line or its substitute, and the closing
// best line are added whatever the input. Open depends on this order, so a line added after the
// best would take over its highlight.
std::vector<std::string> LeaderboardScreen::Lines(const std::vector<LeaderboardEntry>& top,
                                                  const std::optional<LeaderboardEntry>& best) {
  std::vector<std::string> lines{"LEADERBOARD"};
  for (const LeaderboardEntry& entry : top) {
    lines.push_back(std::to_string(entry.rank) + ". " + entry.playerName + "  " +
                    std::to_string(entry.score));
  }
  if (top.empty()) lines.push_back("No scores yet");
  lines.push_back(best ? "Your best: " + std::to_string(best->score) + " (#" +
                             std::to_string(best->rank) + ")"
                       : "Your best: no score yet");
  return lines;
}

LeaderboardScreen* LeaderboardScreen::Open(engine::Engine& engine, std::vector<std::string> lines) {
  engine::SceneObject* canvas =
      MakeOverlayCanvas(engine, "Leaderboard screen", kLeaderboardSortingOrder);
  auto* screen = canvas->AddComponent<LeaderboardScreen>();
  // The parameter is moved from here, so everything below reads screen->lines.
  screen->lines = std::move(lines);
  FitOverlayToReference(*canvas, engine.screen(), kLeaderboardReference);
  // Recording the fitted size keeps the first OnFrame from fitting the canvas again.
  screen->fittedTo_ = {engine.screen().width, engine.screen().height};
  // The handler holds a Ref and tests it, so a click that arrives once the screen is gone does
  // nothing.
  const auto close = [ref = engine::Ref<LeaderboardScreen>(screen)] {
    if (ref) ref->Close();
  };

  // The backdrop has to stay the canvas's first child, because AddArea finds it with GetChild(0).
  engine::SceneObject* backdrop =
      MakeOverlayRect(engine, *canvas, "Backdrop", {0.f, 0.f}, {1.f, 1.f});
  backdrop->AddComponent<engine::Image>()->color = kGameBackdropColor;
  backdrop->AddComponent<engine::Button>()->onClick.AddListener(close);

  engine::SceneObject* bar = MakeOverlayRect(engine, *backdrop, "Bar", {0.f, 1.f}, {1.f, 1.f},
                                             {0.f, kBarHeight}, {0.5f, 1.f});
  auto* barImage = bar->AddComponent<engine::Image>();
  barImage->color = kGameBarColor;
  // The bar lets taps through to the backdrop's button; the row panels below do the same.
  barImage->raycastTarget = false;
  // Calling front() on an empty vector is undefined, so without lines there is no title, and the
  // row loop makes no rows either.
  if (!screen->lines.empty()) {
    engine::SceneObject* title = MakeOverlayRect(engine, *bar, "Title", {0.f, 0.f}, {0.f, 1.f},
                                                 {kTitleWidth, 0.f}, {0.f, 0.5f});
    RectOf(*title).SetAnchoredPosition({kTitleMargin, 0.f});
    engine::Text* text = AddOverlayText(*title, screen->lines.front(), kTitleSize, kGameTitleColor);
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleLeft;
  }
  engine::SceneObject* closeButton =
      MakeOverlayRect(engine, *bar, "Close", {1.f, 0.5f}, {1.f, 0.5f}, kCloseSize, {1.f, 0.5f});
  RectOf(*closeButton).SetAnchoredPosition({-kCloseMargin, 0.f});
  engine::Button* button = AddOverlayButton(engine, *closeButton, "CLOSE", kCloseLabelSize,
                                            kGameButtonColor, kGameButtonInkColor);
  button->isDefault = true;  // Enter closes the screen
  button->onClick.AddListener(close);

  // The rows under the title; the player's own best, the last, stands out in the title colour.
  for (std::size_t i = 1; i < screen->lines.size(); ++i) {
    // With four lines, i = 3 is the player's own. Adding to i rather than subtracting from size()
    // avoids unsigned wrap-around.
    const bool own = i + 1 == screen->lines.size();
    engine::SceneObject* row =
        MakeRow(engine, *backdrop, "Line", RowTop(i - 1), kColumnWidth, kRowHeight);
    AddOverlayPanel(engine, *row, kGameRowColor)->raycastTarget = false;
    engine::SceneObject* label = MakeOverlayRect(engine, *row, "Label", {0.f, 0.f}, {1.f, 1.f});
    AddOverlayText(*label, screen->lines[i], kLineSize, own ? kGameTitleColor : kGameTextColor)
        ->bold = own;
  }

  // The hint fills the band from 20 to 60 units above the bottom edge, the same 60 that AddArea
  // keeps free.
  engine::SceneObject* hint = MakeOverlayRect(engine, *backdrop, "Hint", {0.f, 0.f}, {1.f, 0.f},
                                              {0.f, kHintHeight}, {0.5f, 0.f});
  RectOf(*hint).SetAnchoredPosition({0.f, kBottomMargin});
  AddOverlayText(*hint, "tap to close", kHintSize, kGameHintColor);
  return screen;
}

// The heading takes the row slot after the last line. With four lines it sits at RowTop(3) = 332
// and the area starts at 332 + 64 = 396. The lines are not extended by this, so a second call
// would land on the same spot.
engine::RectTransform& LeaderboardScreen::AddArea(const std::string& heading) {
  engine::Engine& engine = engine::Engine::Get();
  engine::SceneObject& backdrop = transform().GetChild(0)->sceneObject();
  // The title takes no row slot, hence the minus one; the test keeps an empty list from wrapping
  // to a huge index.
  const float top = RowTop(lines.size() > 0 ? lines.size() - 1 : 0);
  engine::SceneObject* row = MakeRow(engine, backdrop, "Heading", top, kColumnWidth, kRowHeight);
  AddOverlayText(*row, heading, kHeadingSize, kGameHintColor)->bold = true;
  // From under the heading down to the hint, as tall as the window leaves.
  const float areaTop = top + kRowPitch;
  const float areaBottom = kBottomMargin + kHintHeight;
  engine::SceneObject* area =
      MakeOverlayRect(engine, backdrop, "Area", {0.5f, 0.f}, {0.5f, 1.f}, {kAreaWidth, 0.f});
  engine::RectTransform& rect = RectOf(*area);
  // The anchors span the parent's full height, so these offsets are insets from its bottom and top
  // edges and the area's height follows the window.
  rect.SetOffsetMin({-kAreaWidth * 0.5f, areaBottom});
  rect.SetOffsetMax({kAreaWidth * 0.5f, -areaTop});
  return rect;
}

// Repeated calls are harmless, for instance when a tap and the back key fall in the same frame.
void LeaderboardScreen::Close() {
  if (!sceneObject().IsDestroyRequested()) engine::Destroy(&sceneObject());
}

void LeaderboardScreen::OnFrame() {
  engine::Engine& engine = engine::Engine::Get();
  const glm::ivec2 size(engine.screen().width, engine.screen().height);
  if (size == fittedTo_) return;
  FitOverlayToReference(sceneObject(), engine.screen(), kLeaderboardReference);
  fittedTo_ = size;
}

}  // namespace sdk
