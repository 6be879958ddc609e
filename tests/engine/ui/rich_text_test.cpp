/*
 * Tests the parser that turns text with colour tags into a list of runs, each with its own text
 * and colour. A table covers well-formed tags, which may nest, and malformed or unknown ones,
 * which stay in the text as written. Further tests guard against slow parsing of many unclosed
 * tags and check the colour names. The comparison and print operators defined first serve the
 * assertions.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

// Runs compare by text and colour in these tests.
namespace engine {
// Both operators stand in the engine namespace because argument-dependent lookup must find them
// from inside std::vector and GoogleTest; in the anonymous namespace below they would not be seen
// there.
bool operator==(const TextRun& a, const TextRun& b) {
  return a.text == b.text && a.color == b.color;
}

std::ostream& operator<<(std::ostream& out, const TextRun& run) {
  return out << "{\"" << run.text << "\" " << run.color.r << "," << run.color.g << ","
             << run.color.b << "," << run.color.a << "}";
}
}  // namespace engine

namespace {

using engine::Color;
using engine::TextRun;

// Differs from each tag colour used below, so text that should fall back to the base cannot pass
// by chance.
const Color kBase{0.5f, 0.5f, 0.5f, 1.f};
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kYellow = Color::FromBytes(255, 255, 0);
const Color kOrange = Color::FromBytes(255, 165, 0);
const Color kHex = Color::FromBytes(0x12, 0xab, 0xef);
const Color kHexAlpha = Color::FromBytes(0x12, 0xab, 0xef, 0x80);

struct RichCase {
  const char* name;
  const char* text;
  // Neighbouring runs of equal colour are expected joined, and empty text yields no runs.
  std::vector<TextRun> expected;
};

TEST(RichText, ParsesColourTagsAndKeepsWhatItDoesNotKnow) {
  const RichCase cases[] = {
      {"plain", "Score 10", {{"Score 10", kBase}}},
      {"empty", "", {}},
      {"named", "a<color=red>b</color>c", {{"a", kBase}, {"b", kRed}, {"c", kBase}}},
      {"name in any case, quoted", "<color=\"YELLOW\">x</color>", {{"x", kYellow}}},
      {"hex", "<color=#12abef>x</color>", {{"x", kHex}}},
      {"hex with alpha, upper case", "<color=#12ABEF80>x</color>", {{"x", kHexAlpha}}},
      {"nested",
       "<color=red>a<color=orange>b</color>c</color>d",
       {{"a", kRed}, {"b", kOrange}, {"c", kRed}, {"d", kBase}}},
      {"unclosed colours the rest", "a<color=red>b", {{"a", kBase}, {"b", kRed}}},
      {"empty tag body joins neighbours", "a<color=red></color>b", {{"ab", kBase}}},
      {"unknown name", "<color=sparkly>x</color>", {{"<color=sparkly>x</color>", kBase}}},
      {"bad hex", "<color=#12ab>x", {{"<color=#12ab>x", kBase}}},
      {"non-hex digits", "<color=#12abzz>x", {{"<color=#12abzz>x", kBase}}},
      {"stray closing tag", "a</color>b", {{"a</color>b", kBase}}},
      {"unknown tag", "<b>bold</b>", {{"<b>bold</b>", kBase}}},
      {"unterminated tag", "a<color=red", {{"a<color=red", kBase}}},
      {"tag broken by another", "<color=red<color=red>x", {{"<color=red", kBase}, {"x", kRed}}},
      {"lone angle brackets", "1 < 2 > 0 <", {{"1 < 2 > 0 <", kBase}}},
      {"empty colour", "<color=>x", {{"<color=>x", kBase}}},
  };
  for (const RichCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::ParseRichText(c.text, kBase), c.expected);
  }
}

// Tag starts that never close, a megabyte of them: each '<' may look ahead only as far as the
// next one, or the parse takes hours instead of milliseconds.
TEST(RichText, ManyUnclosedTagStartsStayText) {
  std::string text;
  for (int i = 0; i < 100'000; ++i)
    text += "<color=red";
  // Closes the last start alone; the 99,999 before it remain text.
  text += ">x";
  const std::vector<TextRun> runs = engine::ParseRichText(text, kBase);
  ASSERT_EQ(runs.size(), 2u);
  // The last tag, 11 characters with its closing bracket, and the x make up the 12 missing from
  // the first run.
  EXPECT_EQ(runs[0].text.size(), text.size() - 12);
  EXPECT_EQ(runs[1].text, "x");
  EXPECT_EQ(runs[1].color, kRed);
}

TEST(RichText, KnowsTheUsualColourNames) {
  for (const char* name : {"red", "green", "blue", "yellow", "white", "black", "orange", "purple",
                           "cyan", "magenta", "grey", "gray"}) {
    EXPECT_TRUE(engine::ParseTagColor(name).has_value()) << name;
  }
  // Two empty optionals would compare equal too; the loop above rules that out.
  EXPECT_EQ(engine::ParseTagColor("grey"), engine::ParseTagColor("gray"));
}

}  // namespace
