/*
 * Checks how a double is written as text for a price: a point for decimals, no grouping, no
 * trailing zeros, and the same result whatever the global locale is.
 */
#include "analytics_lite/util/invariant_number.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace {

using Zendrik::AnalyticsLite::Util::InvariantGeneral;

TEST(InvariantGeneral, PricesKeepTheirDigitsWithoutTrailingZerosOrGrouping) {
  struct Case {
    double value;
    const char* text;
  };
  // The sum 0.1 + 0.2 is stored as about 0.30000000000000004, so "0.3" shows rounding to fewer
  // digits, while 123456789012345 keeps all fifteen. Small values change to an exponent between
  // 0.0001 and 0.00001.
  const Case cases[] = {
      {0.99, "0.99"},
      {1200.0, "1200"},
      {4.5, "4.5"},
      {1234567.25, "1234567.25"},
      {0.1 + 0.2, "0.3"},
      {-3.5, "-3.5"},
      {0.0, "0"},
      {1e20, "1E+20"},
      {0.00001, "1E-05"},
      {0.0001, "0.0001"},
      {123456789012345.0, "123456789012345"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InvariantGeneral(c.value), c.text) << c.value;
  EXPECT_EQ(InvariantGeneral(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(InvariantGeneral(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(InvariantGeneral(-std::numeric_limits<double>::infinity()), "-Infinity");
}

// A language that writes 1.234,5: what the global locale would do to stream formatting.
struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character's value is the group size, here three digits.
  std::string do_grouping() const override { return "\3"; }
};

TEST(InvariantGeneral, IgnoresTheDevicesLanguage) {
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  const std::string small = InvariantGeneral(0.99);
  const std::string large = InvariantGeneral(1234567.5);
  // Put back before the checks, so that no later test runs under the comma locale.
  std::locale::global(previous);
  EXPECT_EQ(small, "0.99");
  EXPECT_EQ(large, "1234567.5");
}

}  // namespace
