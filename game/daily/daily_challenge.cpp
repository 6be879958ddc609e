/*
 * Turns calendar dates, ISO day text and Unix times into one another, and derives a day's game
 * seed. Parse, TodayUtc and FromUnixSeconds make a DailyDate; Text, Seed and DailyResultText read
 * one. All the calendar arithmetic goes through UTC day counts, so equal dates give equal seeds on
 * every machine.
 */
#include "game/daily/daily_challenge.h"

#include <chrono>
#include <cstdio>

namespace {

using namespace std::chrono;

sys_days ToDays(const DailyDate& date) {
  return sys_days(year_month_day(year(date.year), month(static_cast<unsigned>(date.month)),
                                 day(static_cast<unsigned>(date.day))));
}

DailyDate FromDays(sys_days days) {
  const year_month_day ymd(days);
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// SplitMix64's finaliser: every input bit moves about half the output bits.
std::uint64_t Mix(std::uint64_t value) {
  // Unsigned arithmetic wraps modulo 2^64, which the mixing relies on. Changing a constant or a
  // shift here changes the seeds, and so the games, of past and future days.
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

}  // namespace

std::optional<DailyDate> DailyDate::Parse(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  }
  // The loop above has left only digits in these slices, so stoi cannot throw: "2026-12-24" gives
  // 2026, 12 and 24.
  const DailyDate date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                       std::stoi(text.substr(8, 2))};
  const std::chrono::year_month_day ymd(std::chrono::year(date.year),
                                        std::chrono::month(static_cast<unsigned>(date.month)),
                                        std::chrono::day(static_cast<unsigned>(date.day)));
  // Rejects well-formed text that names no real day: "2026-02-30" passes the digit checks but
  // fails ok().
  if (!ymd.ok() || date.year < 1970) return std::nullopt;
  return date;
}

DailyDate DailyDate::TodayUtc() {
  return FromDays(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
}

DailyDate DailyDate::FromUnixSeconds(std::int64_t secondsSince1970) {
  // floor rounds down where a plain cast would round towards zero, so -1 second falls on
  // 1969-12-31 and not on 1970-01-01.
  return FromDays(std::chrono::floor<std::chrono::days>(
      std::chrono::sys_seconds(std::chrono::seconds(secondsSince1970))));
}

std::string DailyDate::Text() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::uint32_t DailyDate::Seed() const {
  const auto dayNumber = static_cast<std::uint64_t>(ToDays(*this).time_since_epoch().count());
  return static_cast<std::uint32_t>(Mix(dayNumber) >> 32);
}

std::string DailyResultText(const DailyDate& date, int score) {
  return "Shell Game daily " + date.Text() + ": " + std::to_string(score);
}
