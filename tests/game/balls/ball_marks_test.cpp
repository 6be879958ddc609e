// The colour-blind marks: the painted balls, the switch in the settings popup, and what the
// balls and the label show while it is on.
#include "game/balls/ball_marks.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/render/builtin_sprites.h"
#include "engine/render/shape_painting.h"
#include "engine/render/sprite_renderer.h"
#include "game/balls/ball_palette.h"
#include "game/balls/marked_ball_sprites.h"
#include "game/settings/setting_popup.h"
#include "tests/game/game_world.h"

namespace game_test {
namespace {

using BallMarksInTheGame = GameWorld;

// Returns the raw sprite pointer, so the tests compare identity: two sprites with equal pixels
// would still count as different. The ball number indexes the array directly and must be a valid
// slot.
const engine::Sprite* BallSprite(TrickeryManager& manager, int ball) {
  return manager.ball[static_cast<std::size_t>(ball)]
      ->GetComponentInChildren<engine::SpriteRenderer>(true)
      ->sprite.Get();
}

// Which pixels of a marked ball carry its symbol: those that differ from the plain ball painted
// in the same colour.
std::vector<bool> SymbolPixels(engine::AssetDatabase& assets, int ball) {
  // The result of Load is used unchecked, so the marked sprites have to be added to the database
  // before this is called.
  const auto* marked = assets.Load<engine::Sprite>(MarkedBallSprite(ball));
  // The size must equal the marked texture's 128, because one index walks both pixel buffers.
  auto plain = engine::PaintBall(ColourSafeBalls()[static_cast<std::size_t>(ball)].colour, 128);
  std::vector<bool> symbol;
  // Pixels are four bytes each; only the first three are compared, so a difference in the fourth
  // alone never counts as symbol.
  for (std::size_t i = 0; i < plain->pixels.size(); i += 4) {
    int difference = 0;
    for (std::size_t c = 0; c < 3; ++c)
      difference += std::abs(marked->texture->pixels[i + c] - plain->pixels[i + c]);
    // The sum runs over three channels: 20 off in each gives 60 and is still plain ball, 21 in
    // each gives 63 and is symbol.
    symbol.push_back(difference > 60);
  }
  return symbol;
}

TEST_F(BallMarksInTheGame, EachMarkedBallCarriesASymbolOfItsOwn) {
  engine::AssetDatabase& assets = engine().assets();
  AddMarkedBallSprites(assets);
  std::array<std::vector<bool>, kBallColours> symbols;
  for (int ball = 0; ball < kBallColours; ++ball) {
    const auto* sprite = assets.Load<engine::Sprite>(MarkedBallSprite(ball));
    ASSERT_NE(sprite, nullptr) << ball;
    EXPECT_EQ(sprite->texture->width, 128);
    symbols[static_cast<std::size_t>(ball)] = SymbolPixels(assets, ball);
    // Out of 128 x 128 = 16384 pixels, so a symbol has to cover more than about 2.4% of the
    // square.
    EXPECT_GT(std::count(symbols[ball].begin(), symbols[ball].end(), true), 400) << ball;
  }
  // Each mask is taken against its own ball's colour, so this compares shapes alone: two balls
  // with the same symbol fail here however different their colours are.
  for (std::size_t a = 0; a < symbols.size(); ++a) {
    for (std::size_t b = a + 1; b < symbols.size(); ++b) {
      int apart = 0;
      for (std::size_t i = 0; i < symbols[a].size(); ++i)
        apart += symbols[a][i] != symbols[b][i] ? 1 : 0;
      EXPECT_GT(apart, 400) << a << " and " << b << " look alike";
    }
  }
}

TEST_F(BallMarksInTheGame, TheSwitchMarksTheBallsAndTheLabelAndUnmarksThemBothWays) {
  auto* popup = dynamic_cast<SettingPopup*>(popups->Open(E_Popup::popSetting, nullptr));
  Step(kSettleFrames);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->toggleColourBlind->isOn());  // off by default
  EXPECT_EQ(popup->imgColourBlind->sprite.Get(), popup->sprColourBlind[1].Get());
  EXPECT_EQ(BallSprite(*manager, 3),
            engine().assets().Load<engine::Sprite>(engine::builtin_sprites::kBallYellow));

  // Has to run before the switch goes on, since it shows that the marked sprites are not made
  // until someone wants them.
  for (int ball = 0; ball < kBallColours; ++ball)
    EXPECT_FALSE(engine().assets().IsLoaded(MarkedBallSprite(ball))) << "painted unasked: " << ball;

  popup->toggleColourBlind->SetIsOn(true);
  // The fallback is the opposite of the expected value, here and after switching off, so a missing
  // key cannot pass for a stored one.
  EXPECT_TRUE(prefs().GetBool(kColourBlindSwitchKey, false));
  EXPECT_EQ(popup->imgColourBlind->sprite.Get(), popup->sprColourBlind[0].Get());
  for (int ball = 0; ball < kBallColours; ++ball) {
    EXPECT_EQ(BallSprite(*manager, ball),
              engine().assets().Load<engine::Sprite>(MarkedBallSprite(ball)))
        << ball;
  }
  // The balls follow the switch at once, while the label is checked after building its text again,
  // with yellow set as the answer.
  manager->answerBall = 3;
  manager->InitDescText();
  EXPECT_EQ(manager->descText->text, "Find the \u2605 <color=yellow>YELLOW</color> ball!");

  popup->toggleColourBlind->SetIsOn(false);
  EXPECT_FALSE(prefs().GetBool(kColourBlindSwitchKey, true));
  EXPECT_EQ(BallSprite(*manager, 3),
            engine().assets().Load<engine::Sprite>(engine::builtin_sprites::kBallYellow));
  manager->InitDescText();
  EXPECT_EQ(manager->descText->text, "Find the <color=yellow>YELLOW</color> ball!");
}

TEST_F(BallMarksInTheGame, AStoredSwitchMarksTheBallsOfTheNextScene) {
  prefs().SetBool(kColourBlindSwitchKey, true);
  engine().scenes().LoadScene("Game");
  Step(2);
  // Asked for again after the load, as the fixture's pointer was taken before it.
  auto* reloaded = TrickeryManager::Instance();
  EXPECT_EQ(BallSprite(*reloaded, 0), engine().assets().Load<engine::Sprite>(MarkedBallSprite(0)));
  EXPECT_EQ(MarkedColourText(7), "\u271A <color=red>RED</color>");  // an unknown ball is the first
}

}  // namespace
}  // namespace game_test
