/*
 * Converts between file times, the tick counts kept in JSON, and calendar readings in UTC or local
 * time. Both record types go through a UTC instant: FromUtcWall or FromLocalWall makes it from a
 * reading and FileTimeOf turns it into a count, while InstantOf starts the way back. Reading JSON
 * checks only that the value is a whole number; its range is checked when it is converted to a
 * CalendarTime.
 */
#include "services/utils/json_date_time.h"

#include <cerrno>
#include <ctime>
#include <stdexcept>
#include <string>

namespace {

using std::chrono::duration_cast;
using std::chrono::floor;
using std::chrono::seconds;

using UtcInstant = std::chrono::sys_time<FileTicks>;

// System time counts from 1970, so this start lies 11644473600 seconds before its zero.
constexpr UtcInstant kFileTimeZero{std::chrono::sys_days{std::chrono::year{1601} / 1 / 1}};
// The last 100-ns tick of the year 9999.
constexpr std::int64_t kLargestFileTime =
    (std::chrono::sys_days{std::chrono::year{10000} / 1 / 1} - kFileTimeZero) / FileTicks{1} - 1;

// The range is checked before the addition, which could overflow for a count near the lowest
// int64. A file time of 116444736000000000 gives 1970-01-01 00:00 UTC.
UtcInstant InstantOf(std::int64_t fileTime) {
  if (fileTime < 0 || fileTime > kLargestFileTime) {
    throw std::out_of_range("file time " + std::to_string(fileTime) + " is outside 1601 to 9999");
  }
  return kFileTimeZero + FileTicks{fileTime};
}

// The lower bound is exact to the tick: 1601-01-01 00:00 UTC gives 0, and one tick earlier throws.
std::int64_t FileTimeOf(UtcInstant instant) {
  if (instant < kFileTimeZero) throw std::out_of_range("a date-time before 1601-01-01 UTC");
  const std::int64_t fileTime = (instant - kFileTimeZero).count();
  if (fileTime > kLargestFileTime) throw std::out_of_range("a date-time after the year 9999");
  return fileTime;
}

// The wall reading of a UTC clock is the instant's own count.
std::chrono::local_time<FileTicks> UtcWall(UtcInstant instant) {
  return std::chrono::local_time<FileTicks>{instant.time_since_epoch()};
}

UtcInstant FromUtcWall(std::chrono::local_time<FileTicks> wall) {
  return UtcInstant{wall.time_since_epoch()};
}

// Only the zone's offset is taken from localtime_r and added to the UTC reading, so the fraction
// of a second survives. floor goes to the earlier second: half a second before 1970 asks for
// second -1, not 0.
std::chrono::local_time<FileTicks> LocalWall(UtcInstant instant) {
  // The browser build's time_t is 32 bits wide: instants past 2038 wrap there.
  const auto whole = static_cast<std::time_t>(floor<seconds>(instant).time_since_epoch().count());
  std::tm parts{};
  if (!localtime_r(&whole, &parts)) throw std::out_of_range("no local time for this instant");
  // tm_gmtoff is in seconds east of UTC and includes summer time: 7200 turns 10:00 UTC into 12:00.
  return UtcWall(instant) + duration_cast<FileTicks>(seconds{parts.tm_gmtoff});
}

UtcInstant FromLocalWall(std::chrono::local_time<FileTicks> wall) {
  const auto day = floor<std::chrono::days>(wall);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{floor<seconds>(wall - day)};
  std::tm parts{};
  // std::tm counts years from 1900 and months from 0, so December 2026 becomes 126 and 11.
  parts.tm_year = static_cast<int>(date.year()) - 1900;
  parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  parts.tm_hour = static_cast<int>(clock.hours().count());
  parts.tm_min = static_cast<int>(clock.minutes().count());
  parts.tm_sec = static_cast<int>(clock.seconds().count());
  parts.tm_isdst = -1;  // the zone's rules say whether summer time applies
  // A result of -1 is also the proper answer for the last second before 1970 UTC; errno, cleared
  // here, tells that apart from a failure.
  errno = 0;
  const std::time_t whole = std::mktime(&parts);
  if (whole == static_cast<std::time_t>(-1) && errno != 0) {
    throw std::out_of_range("no UTC time for this local date-time");
  }
  // mktime works in whole seconds, so the part below a second is put back from the reading.
  return UtcInstant{seconds{whole}} + (wall - floor<seconds>(wall));
}

// A fraction or a text is refused rather than rounded into some other date-time.
std::int64_t ReadFileTime(const nlohmann::json& json) {
  const nlohmann::json& value = json.at("value");
  // Accepts signed and unsigned whole numbers; 5.0 and "5" are both refused.
  if (!value.is_number_integer()) {
    throw nlohmann::json::type_error::create(302, "\"value\" must be a whole number", &value);
  }
  return value.get<std::int64_t>();
}

}  // namespace

// Only a reading marked Utc takes the UTC way, so an unmarked one falls to the local branch.
JsonDateTime::JsonDateTime(const CalendarTime& time)
    : value(FileTimeOf(time.basis == CalendarTime::Basis::Utc ? FromUtcWall(time.wall)
                                                              : FromLocalWall(time.wall))) {}

JsonDateTime::operator CalendarTime() const {
  return {LocalWall(InstantOf(value)), CalendarTime::Basis::Local};
}

// Tests for Local where JsonDateTime tests for Utc, which is what sends an unmarked reading to the
// UTC branch.
JsonDateTimeUtc::JsonDateTimeUtc(const CalendarTime& time)
    : value(FileTimeOf(time.basis == CalendarTime::Basis::Local ? FromLocalWall(time.wall)
                                                                : FromUtcWall(time.wall))) {}

JsonDateTimeUtc::operator CalendarTime() const {
  return {UtcWall(InstantOf(value)), CalendarTime::Basis::Utc};
}

void to_json(nlohmann::json& json, const JsonDateTime& time) {
  json = {{"value", time.value}};
}

void from_json(const nlohmann::json& json, JsonDateTime& time) {
  // ReadFileTime throws before the assignment, so refused JSON leaves the old value in place.
  time.value = ReadFileTime(json);
}

void to_json(nlohmann::json& json, const JsonDateTimeUtc& time) {
  json = {{"value", time.value}};
}

void from_json(const nlohmann::json& json, JsonDateTimeUtc& time) {
  time.value = ReadFileTime(json);
}
