#include "game/balls/ball_palette.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

// Apart enough to tell at a glance on a phone: well above the few units a trained eye needs.
constexpr double kLeastDeltaE = 20.0;

TEST(ColourSafeBalls, EveryPairStaysApartForEachKindOfColourVision) {
  const ColourVision visions[] = {ColourVision::Typical, ColourVision::Protanopia,
                                  ColourVision::Deuteranopia, ColourVision::Tritanopia};
  const auto& balls = ColourSafeBalls();
  for (const ColourVision vision : visions) {
    for (int first = 0; first < kBallColours; ++first) {
      for (int second = first + 1; second < kBallColours; ++second) {
        const double apart = DeltaE(SeenAs(balls[static_cast<std::size_t>(first)].colour, vision),
                                    SeenAs(balls[static_cast<std::size_t>(second)].colour, vision));
        EXPECT_GE(apart, kLeastDeltaE)
            << "balls " << first << " and " << second << ", vision " << static_cast<int>(vision);
      }
    }
  }
}

TEST(ColourSafeBalls, EachBallHasASymbolAndGlyphOfItsOwn) {
  std::set<BallSymbol> symbols;
  std::set<std::string> glyphs;
  for (const BallMark& ball : ColourSafeBalls()) {
    symbols.insert(ball.symbol);
    glyphs.insert(ball.glyph);
  }
  EXPECT_EQ(symbols.size(), static_cast<std::size_t>(kBallColours));
  EXPECT_EQ(glyphs.size(), static_cast<std::size_t>(kBallColours));
}

// The check itself tells colours apart that typical eyes and the simulation both confuse:
// the game's own red and green come closer than the limit under deuteranopia.
TEST(ColourVisionSimulation, BringsRedAndGreenTogetherForDeuteranopia) {
  const engine::Color red = engine::Color::FromBytes(222, 48, 44);
  const engine::Color green = engine::Color::FromBytes(52, 178, 72);
  const double typical =
      DeltaE(SeenAs(red, ColourVision::Typical), SeenAs(green, ColourVision::Typical));
  const double deutan =
      DeltaE(SeenAs(red, ColourVision::Deuteranopia), SeenAs(green, ColourVision::Deuteranopia));
  EXPECT_GT(typical, 60.0);
  EXPECT_LT(deutan, kLeastDeltaE);
  // White stays white: the matrices keep the neutral axis.
  const Lab white = SeenAs(engine::Color::FromBytes(255, 255, 255), ColourVision::Tritanopia);
  EXPECT_NEAR(white.l, 100.0, 0.5);
  EXPECT_NEAR(white.a, 0.0, 1.0);
  EXPECT_NEAR(white.b, 0.0, 1.0);
}
