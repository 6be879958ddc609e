/*
 * Checks how text is broken into lines and placed in a box, using a made-up measure so that every
 * expected position can be worked out by hand. Lay calls LayoutText with that measure and a fixed
 * line height, and LineTexts reduces the result to plain strings where only the wrapping matters.
 */
#include <gmock/gmock.h>

#include "engine/render/text_layout.h"

using engine::LayoutText;
using engine::TextAnchor;
using engine::TextLine;
using engine::TextRun;

namespace {

// Every character 10 pixels wide, lines 20 high.
const engine::TextMeasure kTenEach = [](std::string_view text) {
  // Counts bytes, so the widths hold only for ASCII text: "find the" is 8 * 10 = 80 wide.
  return 10.f * static_cast<float>(text.size());
};

// Joins the segments of each line. A line without segments still gives an empty string, so blank
// lines are counted.
std::vector<std::string> LineTexts(const std::vector<TextLine>& lines) {
  std::vector<std::string> texts;
  for (const TextLine& line : lines) {
    std::string text;
    for (const auto& segment : line.segments)
      text += segment.text;
    texts.push_back(text);
  }
  return texts;
}

std::vector<TextLine> Lay(const std::vector<TextRun>& runs, glm::vec2 box,
                          TextAnchor alignment = TextAnchor::UpperLeft) {
  return LayoutText(runs, box, alignment, 20.f, kTenEach);
}

}  // namespace

// Trailing spaces do not count towards a wrapped line's width: "ab  cd" is exactly 60 wide and
// stays whole in a box of 60, though three spaces follow it.
TEST(TextLayout, WrapsWordsAtTheBoxWidth) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits on one line", "find the ball", 200, {"find the ball"}},
      {"exact fit stays", "find the", 80, {"find the"}},
      {"wraps, dropping the space", "find the ball", 80, {"find the", "ball"}},
      {"long word keeps its own line", "a extraordinarily b", 50, {"a", "extraordinarily", "b"}},
      {"line breaks are kept, empty lines too", "one\n\ntwo", 200, {"one", "", "two"}},
      {"no width never wraps", "find the ball", 0, {"find the ball"}},
      {"inner spaces stay, trailing ones go at a wrap", "ab  cd   ef", 60, {"ab  cd", "ef"}},
      {"nothing is one empty line", "", 100, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LineTexts(Lay({{c.text, {}}}, {c.width, 100})), c.lines);
  }
}

// "Win 3 coins" would be 110 wide in a box of 90, so the break falls before "coins" and the space
// there is dropped. `run` is an index into the runs passed in and does not restart on a new line.
TEST(TextLayout, RunsKeepTheirColoursAcrossWordsAndLines) {
  // "Win " white, "3" yellow straight after, " coins now" white; wraps after "Win 3".
  const std::vector<TextRun> runs = {{"Win ", {}}, {"3", {1, 1, 0, 1}}, {" coins now", {}}};
  const auto lines = Lay(runs, {90, 100});
  ASSERT_EQ(LineTexts(lines), (std::vector<std::string>{"Win 3", "coins now"}));
  ASSERT_EQ(lines[0].segments.size(), 2u);
  EXPECT_EQ(lines[0].segments[0].text, "Win ");
  EXPECT_EQ(lines[0].segments[1].run, 1u);
  EXPECT_FLOAT_EQ(lines[0].segments[1].x, 40.f);
  EXPECT_FLOAT_EQ(lines[0].width, 50.f);
  ASSERT_EQ(lines[1].segments.size(), 1u);
  EXPECT_EQ(lines[1].segments[0].run, 2u);
  EXPECT_FLOAT_EQ(lines[1].top, 20.f);
}

// Each line is aligned by its own width, but the block moves vertically as one. Centred, the lines
// start at (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40, and the top is (100 - 40) / 2 = 30.
TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
  // Two lines, 40 and 20 wide, in a box 100 x 100: the block is 40 high.
  struct Case {
    TextAnchor alignment;
    float firstX, secondX, top;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0, 0},       {TextAnchor::UpperCenter, 30, 40, 0},
      {TextAnchor::UpperRight, 60, 80, 0},    {TextAnchor::MiddleLeft, 0, 0, 30},
      {TextAnchor::MiddleCenter, 30, 40, 30}, {TextAnchor::MiddleRight, 60, 80, 30},
      {TextAnchor::LowerLeft, 0, 0, 60},      {TextAnchor::LowerCenter, 30, 40, 60},
      {TextAnchor::LowerRight, 60, 80, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    const auto lines = Lay({{"abcd\nef", {}}}, {100, 100}, c.alignment);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].segments[0].x, c.firstX);
    EXPECT_FLOAT_EQ(lines[1].segments[0].x, c.secondX);
    EXPECT_FLOAT_EQ(lines[0].top, c.top);
    EXPECT_FLOAT_EQ(lines[1].top, c.top + 20.f);
  }
}

// Three lines are 60 high in a box of 20, so the top is (20 - 60) / 2 = -20: one line sticks out
// above and one below. The offset must not be clamped to 0.
TEST(TextLayout, TooManyLinesOverflowEvenlyWhenCentred) {
  const auto lines = Lay({{"a\nb\nc", {}}}, {100, 20}, TextAnchor::MiddleCenter);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FLOAT_EQ(lines[0].top, -20.f);
  EXPECT_FLOAT_EQ(lines[2].top, 20.f);
}
