#include "game/balls/ball_marks.h"

#include <array>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "engine/data/field_table.h"
#include "engine/render/builtin_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "game/balls/ball_palette.h"
#include "game/balls/marked_ball_sprites.h"
#include "game/trickery/trickery_manager.h"

namespace {

// The plain balls, by ball index as ColourText names them.
constexpr std::array<const char*, kBallColours> kPlainBalls = {
    engine::builtin_sprites::kBallRed, engine::builtin_sprites::kBallGreen,
    engine::builtin_sprites::kBallBlue, engine::builtin_sprites::kBallYellow,
    engine::builtin_sprites::kBallWhite};

}  // namespace

bool ColourBlindMarksOn() {
  return engine::Application::Get().prefs().GetBool(kColourBlindSwitchKey, false);
}

std::string MarkedColourText(int ballIndex) {
  const std::string word = TrickeryManager::ColourText(ballIndex);
  if (!ColourBlindMarksOn()) return word;
  // ColourText names an unknown index as the first ball; so does its symbol.
  const int ball = ballIndex >= 0 && ballIndex < kBallColours ? ballIndex : 0;
  return std::string(ColourSafeBalls()[static_cast<std::size_t>(ball)].glyph) + " " + word;
}

ENGINE_DEFINE_TYPE(BallMarks, engine::Behaviour) {}

void BallMarks::Refresh() {
  const bool marked = ColourBlindMarksOn();
  engine::AssetDatabase& assets = engine::Engine::Get().assets();
  // The marked balls are painted when the marks are first shown: most players never switch them on.
  if (marked) AddMarkedBallSprites(assets);
  engine::Transform& balls = transform();
  for (int i = 0; i < kBallColours && i < balls.childCount(); ++i) {
    auto* renderer =
        balls.GetChild(i)->sceneObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!renderer) continue;
    const std::string path =
        marked ? MarkedBallSprite(i) : kPlainBalls[static_cast<std::size_t>(i)];
    if (auto* sprite = assets.Load<engine::Sprite>(path)) renderer->sprite = sprite;
  }
}

void BallMarks::RefreshAll() {
  if (auto* marks = engine::Engine::Get().scenes().FindFirstObjectOfType<BallMarks>()) {
    marks->Refresh();
  }
}
