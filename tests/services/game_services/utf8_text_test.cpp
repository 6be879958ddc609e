/*
 * Checks the conversion between text and the bytes of a saved game. Decoding keeps well-formed
 * UTF-8 as it is and puts U+FFFD in place of malformed parts, while encoding gives the text's own
 * bytes. A table of cases runs through one parameterised decode test.
 */
#include "services/game_services/utf8_text.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
  const char* name;
  // A std::string carries its length, so the NulKept case holds all three bytes instead of ending
  // at the NUL.
  std::string bytes;
  std::string text;
};
// The test's name in place of the case's raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

class DecodeUtf8Cases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Cases, KeepsWellFormedTextAndReplacesTheRest) {
  const std::string& bytes = GetParam().bytes;
  EXPECT_EQ(DecodeUtf8(sdk::SavedGameBytes(bytes.begin(), bytes.end())), GetParam().text);
}

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

// A cut-off sequence that could still have become a character gives one mark: E2 9C turns into a
// single U+FFFD. Bytes that can start nothing valid give one each: ED may not be followed by A0,
// so the surrogate's three bytes give three. Literals are split before a letter such as b, which
// would otherwise be read as a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8Cases,
    ::testing::Values(DecodeCase{"Empty", "", ""},
                      DecodeCase{"AllLengths", "a\xC3\xA9\xE2\x9C\x93\xF0\x9F\x8E\xA9",
                                 "a\xC3\xA9\xE2\x9C\x93\xF0\x9F\x8E\xA9"},
                      DecodeCase{"NulKept", std::string("a\0b", 3), std::string("a\0b", 3)},
                      DecodeCase{"StrayContinuation", "a\x80z", "a" + kBad + "z"},
                      DecodeCase{"TruncatedAtEnd", "a\xE2\x9C", "a" + kBad},
                      DecodeCase{"TruncatedBeforeAscii",
                                 "\xE2\x9C"
                                 "b",
                                 kBad + "b"},
                      DecodeCase{"Overlong", "\xC0\xAF", kBad + kBad},
                      DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", kBad + kBad + kBad},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
                      DecodeCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80",
                                 kBad + kBad + kBad + kBad},
                      DecodeCase{"InvalidLead",
                                 "\xFF"
                                 "x",
                                 kBad + "x"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(EncodeUtf8, GivesTheTextsBytes) {
  const std::string text = "K\xC3\xB6nig \xF0\x9F\x91\x91";
  const sdk::SavedGameBytes bytes = EncodeUtf8(text);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
  EXPECT_EQ(DecodeUtf8(bytes), text);
}

}  // namespace
