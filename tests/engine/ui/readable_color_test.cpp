/*
 * Tests that a text colour too close to its background is shifted until it can be read, with a
 * contrast ratio of 4.5 as the bar. The ratio itself is checked first, since the later tests
 * measure with it. ReadableOn then runs for six colour words on three backgrounds, and last a Text
 * with readableOn set is drawn to show that the runs in its draw list meet the same bar.
 */
#include "engine/ui/readable_color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;

TEST(ReadableColor, ContrastRatioFollowsTheKnownFigures) {
  // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white against black
  // gives 1.05 / 0.05 = 21 and a colour against itself gives 1.
  EXPECT_NEAR(engine::ContrastRatio(Color{0, 0, 0, 1}, Color{1, 1, 1, 1}), 21.f, 0.01f);
  EXPECT_NEAR(engine::ContrastRatio(Color{1, 1, 1, 1}, Color{1, 1, 1, 1}), 1.f, 0.001f);
  // Pure blue on the game's navy: far too dark to read.
  EXPECT_LT(engine::ContrastRatio(*engine::ParseTagColor("blue"), Color::FromBytes(24, 32, 58)),
            2.f);
}

struct Case {
  // Becomes a test name suffix, so it must be unique and made of letters, digits or underscores.
  const char* name;
  Color background;
};

class ReadableOnBackgrounds : public ::testing::TestWithParam<Case> {};

// Every colour word a label may hold becomes readable, keeping which channel leads, so a word
// still names its colour; a colour readable as it is stays as written.
TEST_P(ReadableOnBackgrounds, NamedColoursReachTheMinimumAndKeepTheirHue) {
  const Color background = GetParam().background;
  for (const char* name : {"red", "green", "blue", "yellow", "white", "black"}) {
    const Color written = *engine::ParseTagColor(name);
    const Color shown = engine::ReadableOn(written, background);
    EXPECT_GE(engine::ContrastRatio(shown, background), 4.5f) << name;
    if (engine::ContrastRatio(written, background) >= 4.5f) {
      EXPECT_EQ(shown.r, written.r) << name;
      EXPECT_EQ(shown.g, written.g) << name;
      EXPECT_EQ(shown.b, written.b) << name;
      continue;
    }
    const float writtenSpread =
        std::max({written.r, written.g, written.b}) - std::min({written.r, written.g, written.b});
    if (writtenSpread == 0.f) continue;  // greys have no hue to keep
    // Ties go to the earlier channel: yellow has red equal to green and yields 0, so its readable
    // form must not let green overtake red.
    auto leader = [](const Color& c) { return c.r >= c.g && c.r >= c.b ? 0 : c.g >= c.b ? 1 : 2; };
    EXPECT_EQ(leader(shown), leader(written)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, ReadableOnBackgrounds,
                         ::testing::Values(Case{"Navy", Color::FromBytes(24, 32, 58)},
                                           Case{"Felt", Color::FromBytes(28, 112, 64)},
                                           Case{"Paper", Color::FromBytes(245, 240, 225)}),
                         [](const auto& param) { return std::string(param.param.name); });

class ReadableText : public ui_test::UiTest {};

TEST_F(ReadableText, ATextReadableOnABackgroundDrawsEveryRunReadable) {
  engine::Text& text = *MakeRect("Label", MakeCanvas("Canvas"))->AddComponent<engine::Text>();
  text.text = "Find the <color=blue>BLUE</color> ball!";
  text.readableOn = Color::FromBytes(24, 32, 58);
  engine::DrawList list;
  text.AppendDrawItems({}, list);
  ASSERT_EQ(list.items.size(), 1u);
  // The tag splits the text in three, and index 1 is the tagged word.
  ASSERT_EQ(list.items[0].runs.size(), 3u);
  for (const engine::TextRun& run : list.items[0].runs) {
    EXPECT_GE(engine::ContrastRatio(run.color, text.readableOn), 4.5f) << run.text;
  }
  text.readableOn.a = 0.f;  // none: drawn as written
  // AppendDrawItems adds to the list, so without this items[0] would still be the first, corrected
  // drawing.
  list.Clear();
  text.AppendDrawItems({}, list);
  EXPECT_EQ(list.items[0].runs[1].color.b, 1.f);
  EXPECT_EQ(list.items[0].runs[1].color.r, 0.f);
}

}  // namespace
