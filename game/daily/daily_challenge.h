#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A day of the daily challenge: a calendar date in UTC. Every player's game of one day draws
// from the same seed, so the cups, balls and swaps are the same on every machine.
struct DailyDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length

  bool operator==(const DailyDate&) const = default;

  // "YYYY-MM-DD" of a real calendar day from 1970 to 9999; none for anything else.
  static std::optional<DailyDate> Parse(const std::string& text);
  // Today by the UTC clock.
  static DailyDate TodayUtc();
  // The date of `secondsSince1970` in UTC.
  static DailyDate FromUnixSeconds(std::int64_t secondsSince1970);

  // "2026-12-24".
  std::string Text() const;
  // The seed of this day's game: the day's number since 1970-01-01 through a fixed mixer, so
  // neighbouring days get unrelated games.
  std::uint32_t Seed() const;
};

// What "copy result" puts on the clipboard: "Shell Game daily 2026-12-24: 4200".
std::string DailyResultText(const DailyDate& date, int score);
