#include "sdk/game_services/leaderboard_screen.h"

#include <algorithm>
#include <utility>

#include "engine/data/field_table.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "sdk/common/overlay.h"

namespace sdk {

namespace {

// Opaque: nothing of the game shows through between the lines.
constexpr engine::Color kScrimColor = engine::Color::FromBytes(0x14, 0x1c, 0x2b);
constexpr engine::Color kTitleColor = engine::Color::FromBytes(0xf2, 0xb1, 0x34);
constexpr engine::Color kLineColor = engine::Color::FromBytes(0xff, 0xff, 0xff);
constexpr engine::Color kHeadingColor = engine::Color::FromBytes(0x9f, 0xb0, 0xd8);
constexpr engine::Color kCloseColor = engine::Color::FromBytes(0x2e, 0x6b, 0xd1);
// Sizes in pixels of a 720 x 1280 screen; other screens scale them (see OverlayScale).
constexpr float kLineHeight = 64.f;
constexpr float kTopMargin = 120.f;
constexpr float kBottomMargin = 40.f;
constexpr float kTitleSize = 56.f;
constexpr float kLineSize = 40.f;
constexpr float kHintSize = 30.f;
constexpr float kHintHeight = 48.f;
constexpr glm::vec2 kCloseSize{180.f, 80.f};
constexpr float kCloseMargin = 20.f;

// The top of line `i`: the title stands alone, a line's height above the rest.
float LineTop(std::size_t i, float scale) {
  return (kTopMargin + static_cast<float>(i) * kLineHeight + (i > 0 ? kLineHeight : 0.f)) * scale;
}

}  // namespace

ENGINE_DEFINE_TYPE(LeaderboardScreen, Behaviour) {}

std::vector<std::string> LeaderboardScreen::Lines(const std::vector<LeaderboardEntry>& top,
                                                  const std::optional<LeaderboardEntry>& best) {
  std::vector<std::string> lines{"Leaderboard"};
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
  screen->lines = std::move(lines);

  engine::SceneObject* scrim = MakeOverlayRect(engine, *canvas, "Scrim", {0.f, 0.f}, {1.f, 1.f});
  scrim->AddComponent<engine::Image>()->color = kScrimColor;
  scrim->AddComponent<engine::Button>()->onClick.AddListener(
      [ref = engine::Ref<LeaderboardScreen>(screen)] {
        if (ref) ref->Close();
      });
  const float scale = OverlayScale(engine.screen());
  screen->scale_ = scale;
  for (std::size_t i = 0; i < screen->lines.size(); ++i) {
    engine::SceneObject* row = MakeOverlayRect(engine, *scrim, "Line", {0.f, 1.f}, {1.f, 1.f},
                                               {0.f, kLineHeight * scale}, {0.5f, 1.f});
    RectOf(*row).SetAnchoredPosition({0.f, -LineTop(i, scale)});
    const bool title = i == 0;
    AddOverlayText(*row, screen->lines[i], (title ? kTitleSize : kLineSize) * scale,
                   title ? kTitleColor : kLineColor);
  }

  engine::SceneObject* close = MakeOverlayRect(engine, *scrim, "Close", {1.f, 1.f}, {1.f, 1.f},
                                               kCloseSize * scale, {1.f, 1.f});
  RectOf(*close).SetAnchoredPosition(glm::vec2(-kCloseMargin, -kCloseMargin) * scale);
  close->AddComponent<engine::Image>()->color = kCloseColor;
  auto* closeButton = close->AddComponent<engine::Button>();
  closeButton->isDefault = true;  // Enter closes the screen
  closeButton->onClick.AddListener([ref = engine::Ref<LeaderboardScreen>(screen)] {
    if (ref) ref->Close();
  });
  engine::SceneObject* closeLabel =
      MakeOverlayRect(engine, *close, "Label", {0.f, 0.f}, {1.f, 1.f});
  AddOverlayText(*closeLabel, "Close", kLineSize * scale, kLineColor);

  engine::SceneObject* hint = MakeOverlayRect(engine, *scrim, "Hint", {0.f, 0.f}, {1.f, 0.f},
                                              {0.f, kHintHeight * scale}, {0.5f, 0.f});
  RectOf(*hint).SetAnchoredPosition({0.f, kBottomMargin * scale});
  AddOverlayText(*hint, "tap to close", kHintSize * scale, kHeadingColor);
  return screen;
}

engine::RectTransform& LeaderboardScreen::AddArea(const std::string& heading) {
  engine::Engine& engine = engine::Engine::Get();
  engine::SceneObject& scrim = transform().GetChild(0)->sceneObject();
  const float top = LineTop(lines.size(), scale_);
  engine::SceneObject* row = MakeOverlayRect(engine, scrim, "Heading", {0.f, 1.f}, {1.f, 1.f},
                                             {0.f, kLineHeight * scale_}, {0.5f, 1.f});
  RectOf(*row).SetAnchoredPosition({0.f, -top});
  AddOverlayText(*row, heading, kLineSize * scale_, kHeadingColor);
  // Down to the "tap to close" hint. Its content is made in the pixels of a 720 x 1280 screen
  // like the rest, so the area is that many units and scaled as the lines are.
  const float bottom = (kBottomMargin + kHintHeight) * scale_;
  const engine::Screen& screen = engine.screen();
  const glm::vec2 shown(
      static_cast<float>(screen.width),
      std::max(0.f, static_cast<float>(screen.height) - top - kLineHeight * scale_ - bottom));
  engine::SceneObject* area =
      MakeOverlayRect(engine, scrim, "Area", {0.5f, 0.f}, {0.5f, 0.f}, shown / scale_, {0.5f, 0.f});
  RectOf(*area).SetAnchoredPosition({0.f, bottom});
  RectOf(*area).SetLocalScale({scale_, scale_, 1.f});
  return RectOf(*area);
}

void LeaderboardScreen::Close() {
  if (!sceneObject().IsDestroyRequested()) engine::Destroy(&sceneObject());
}

void LeaderboardScreen::OnFrame() {
  if (engine::Engine::Get().input().GetKeyDown(engine::Key::Escape)) Close();
}

}  // namespace sdk
