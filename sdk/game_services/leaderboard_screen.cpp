#include "sdk/game_services/leaderboard_screen.h"

#include <utility>

#include "engine/data/field_table.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "sdk/common/overlay.h"

namespace sdk {

namespace {

constexpr engine::Color kScrimColor = engine::Color::FromBytes(0x14, 0x1c, 0x2b, 0xf2);
constexpr engine::Color kTitleColor = engine::Color::FromBytes(0xf2, 0xb1, 0x34);
constexpr engine::Color kLineColor = engine::Color::FromBytes(0xff, 0xff, 0xff);
constexpr float kLineHeight = 64.f;
constexpr float kTopMargin = 120.f;
constexpr float kBottomMargin = 40.f;
constexpr engine::Color kHeadingColor = engine::Color::FromBytes(0x9f, 0xb0, 0xd8);

// The top of line `i`: the title stands alone, a line's height above the rest.
float LineTop(std::size_t i) {
  return kTopMargin + static_cast<float>(i) * kLineHeight + (i > 0 ? kLineHeight : 0.f);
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
  for (std::size_t i = 0; i < screen->lines.size(); ++i) {
    engine::SceneObject* row = MakeOverlayRect(engine, *scrim, "Line", {0.f, 1.f}, {1.f, 1.f},
                                               {0.f, kLineHeight}, {0.5f, 1.f});
    RectOf(*row).SetAnchoredPosition({0.f, -LineTop(i)});
    const bool title = i == 0;
    AddOverlayText(*row, screen->lines[i], title ? 56.f : 40.f, title ? kTitleColor : kLineColor);
  }
  return screen;
}

engine::RectTransform& LeaderboardScreen::AddArea(const std::string& heading) {
  engine::Engine& engine = engine::Engine::Get();
  engine::SceneObject& scrim = transform().GetChild(0)->sceneObject();
  const float top = LineTop(lines.size());
  engine::SceneObject* row = MakeOverlayRect(engine, scrim, "Heading", {0.f, 1.f}, {1.f, 1.f},
                                             {0.f, kLineHeight}, {0.5f, 1.f});
  RectOf(*row).SetAnchoredPosition({0.f, -top});
  AddOverlayText(*row, heading, 40.f, kHeadingColor);
  engine::SceneObject* area =
      MakeOverlayRect(engine, scrim, "Area", {0.f, 0.f}, {1.f, 1.f},
                      {0.f, -(top + kLineHeight + kBottomMargin)}, {0.5f, 0.f});
  RectOf(*area).SetAnchoredPosition({0.f, kBottomMargin});
  return RectOf(*area);
}

void LeaderboardScreen::Close() {
  if (!sceneObject().IsDestroyRequested()) engine::Destroy(&sceneObject());
}

void LeaderboardScreen::OnFrame() {
  if (engine::Engine::Get().input().GetKeyDown(engine::Key::Escape)) Close();
}

}  // namespace sdk
