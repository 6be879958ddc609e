/*
 * Checks the calendar day behind the daily challenge as a plain value, with no scene or clock:
 * text and Unix seconds turn into a day, and the day gives its text, its seed and the line a
 * player shares.
 */
#include "game/daily/daily_challenge.h"

#include <set>

#include <gtest/gtest.h>

TEST(DailyDate, ParsesOnlyRealCalendarDays) {
  struct Case {
    const char* text;
    bool valid;
  };
  // 2024 divides by four and has a 29 February, 2026 does not. The last two have the right length,
  // but hold a sign and a space that a lenient number reader would accept.
  const Case cases[] = {
      {"2026-12-24", true},  {"2024-02-29", true},  {"1970-01-01", true},   {"2026-02-29", false},
      {"2026-13-01", false}, {"2026-00-10", false}, {"2026-04-31", false},  {"1969-12-31", false},
      {"2026-1-24", false},  {"2026/12/24", false}, {"2026-12-24x", false}, {"", false},
      {"+026-12-24", false}, {"2026-12- 4", false},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(DailyDate::Parse(each.text).has_value(), each.valid) << each.text;
  }
  EXPECT_EQ(DailyDate::Parse("2026-12-24"), (DailyDate{2026, 12, 24}));
}

TEST(DailyDate, TextRoundTripsAndUnixSecondsFallOnTheUtcDay) {
  EXPECT_EQ(DailyDate::Parse("2026-03-07")->Text(), "2026-03-07");
  EXPECT_EQ(DailyDate::FromUnixSeconds(0), (DailyDate{1970, 1, 1}));
  // 2026-12-24 00:00:00 UTC and the last second before it.
  EXPECT_EQ(DailyDate::FromUnixSeconds(1798070400), (DailyDate{2026, 12, 24}));
  // 1798070400 is exactly 20811 days of 86400 seconds, so one second less falls in day 20810.
  EXPECT_EQ(DailyDate::FromUnixSeconds(1798070399), (DailyDate{2026, 12, 23}));
}

TEST(DailyDate, SeedIsFixedPerDayAndDiffersBetweenDays) {
  const DailyDate christmasEve{2026, 12, 24};
  EXPECT_EQ(christmasEve.Seed(), DailyDate::Parse("2026-12-24")->Seed());
  std::set<std::uint32_t> seeds;
  // The set drops duplicates, so 31 entries mean no two days of this month share a seed.
  for (int day = 1; day <= 31; ++day)
    seeds.insert(DailyDate{2026, 12, day}.Seed());
  EXPECT_EQ(seeds.size(), 31u);
}

TEST(DailyResult, ReadsAsTheSharedLine) {
  EXPECT_EQ(DailyResultText({2026, 12, 24}, 4200), "Shell Game daily 2026-12-24: 4200");
}
