/*
 * Covers turning a dotted version text into one int, major * 10000 + minor * 100 + patch, with the
 * arithmetic wrapping at 32 bits. ParseVersionNumber answers 0 for bad text and keeps good results
 * in the static map parsedVersions, whereas the operations below it throw and leave the map alone.
 */
#include "services/utils/version_number_parser.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The map is static and outlives each test, so it is emptied on both sides to keep remembered
// texts from leaking between tests.
class VersionNumberParserTest : public ::testing::Test {
 protected:
  VersionNumberParserTest() { VersionNumberParser::parsedVersions.clear(); }
  ~VersionNumberParserTest() override { VersionNumberParser::parsedVersions.clear(); }
};

TEST_F(VersionNumberParserTest, TextsGiveTheirNumberAndOnlyGoodOnesAreRemembered) {
  struct Case {
    const char* text;
    int number;
  };
  // "1.100.0" gives 10000 + 100 * 100 = 20000, the same number as "2.0.0". The wrapping row comes
  // out as -10000, equal to "-1.0.0".
  const Case cases[] = {
      {"1.2.3", 10203},
      {"2.10.0", 21000},
      {"1.2.3.4", 10203},  // parts after the third are ignored
      {"1.2.3.x", 10203},  // even ones that are not numbers
      {"1.100.0", 20000},  // minor and patch are expected below 100
      {"2.0.0", 20000},
      {" 1 .\t2. +3 ", 10203},  // blanks around the digits and a sign are accepted
      {"-1.0.0", -10000},
      {"0.0.0", 0},
      {"2147483647.0.0", static_cast<int>(2147483647u * 10000u)},  // wraps in 32 bits
      {"1.2", 0},
      {"1.x.3", 0},
      {"1..3", 0},  // an empty part is kept and is no number
      {"", 0},
      {"1.2.3a", 0},
      {"1.2.2147483648", 0},  // beyond 32 bits
      {"1.2.+", 0},
      {"1.2.3 4", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    EXPECT_EQ(VersionNumberParser::ParseVersionNumber(c.text), c.number);
    const bool parsed = VersionNumberParser::parsedVersions.count(c.text) == 1;
    // Zero is both the answer for bad text and the true number of "0.0.0", so that row is told
    // apart by its text; another valid row worth 0 would need the same exception.
    const bool good = std::string(c.text) == "0.0.0" || c.number != 0;
    EXPECT_EQ(parsed, good) << "only texts parsed well are remembered";
  }
}

TEST_F(VersionNumberParserTest, NoneGivesZeroAndIsNotRemembered) {
  EXPECT_EQ(VersionNumberParser::ParseVersionNumber(std::nullopt), 0);
  EXPECT_TRUE(VersionNumberParser::parsedVersions.empty());
}

TEST_F(VersionNumberParserTest, ARememberedTextAnswersFromMemory) {
  // Parsing "9.9.9" would give 90909, so an answer of 7 can only come from the map.
  VersionNumberParser::parsedVersions["9.9.9"] = 7;
  EXPECT_EQ(VersionNumberParser::ParseVersionNumber("9.9.9"), 7);
  EXPECT_EQ(VersionNumberParser::ParseVersionNumber("9.9.8"), 90908);
}

TEST_F(VersionNumberParserTest, TheLowerOperationsRaiseTheirErrors) {
  // Too few parts raise out_of_range; a part that is no number, or does not fit in 32 bits, raises
  // invalid_argument.
  EXPECT_THROW(VersionNumberParser::StringToVersionNumber("1.2"), std::out_of_range);
  EXPECT_THROW(VersionNumberParser::StringToVersionNumber("1.x.3"), std::invalid_argument);
  EXPECT_THROW(VersionNumberParser::StringToVersionNumber("-2147483649.0.0"),
               std::invalid_argument);
  EXPECT_EQ(VersionNumberParser::StringToVersionNumber("-2147483648.0.0"),
            static_cast<int>(static_cast<unsigned>(-2147483647 - 1) * 10000u));
  EXPECT_THROW(VersionNumberParser::StringArrayToVersionNumber({"1", "2"}), std::out_of_range);
  EXPECT_EQ(VersionNumberParser::StringArrayToVersionNumber({"3", "4", "5", "junk"}), 30405);
  EXPECT_TRUE(VersionNumberParser::parsedVersions.empty()) << "only the top one remembers";
}

}  // namespace
