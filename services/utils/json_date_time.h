#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

#include <nlohmann/json.hpp>

// 100-nanosecond intervals, the unit of a file time.
using FileTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A calendar date and time of day as a clock on the wall shows it, to 100 ns, and which clock
// that is: UTC, the device's local time zone (TZ), or not said.
struct CalendarTime {
  enum class Basis { Unmarked, Utc, Local };

  std::chrono::local_time<FileTicks> wall;
  Basis basis = Basis::Unmarked;

  bool operator==(const CalendarTime&) const = default;
};

// A date-time carried in a record as one file time: 100-ns intervals since 1601-01-01 00:00 UTC.
// It converts to and from CalendarTime implicitly and is written as {"value": n}. A file time
// below 0 or beyond 9999-12-31 23:59:59.9999999 UTC, and a date-time before 1601-01-01 UTC,
// raise std::out_of_range in the conversions.
//
// Read back, JsonDateTime gives local time; an unmarked date-time given to it is taken as
// local time.
struct JsonDateTime {
  std::int64_t value = 0;

  JsonDateTime() = default;
  explicit JsonDateTime(std::int64_t fileTime) : value(fileTime) {}
  // Implicit both ways, so a record's field reads and takes a date-time directly.
  JsonDateTime(const CalendarTime& time);
  operator CalendarTime() const;
};

// As JsonDateTime, but read back as UTC with no conversion; an unmarked date-time given to it
// is taken as UTC, a local one is converted to UTC first.
struct JsonDateTimeUtc {
  std::int64_t value = 0;

  JsonDateTimeUtc() = default;
  explicit JsonDateTimeUtc(std::int64_t fileTime) : value(fileTime) {}
  // Implicit both ways, as JsonDateTime's.
  JsonDateTimeUtc(const CalendarTime& time);
  operator CalendarTime() const;
};

// Both are JSON objects with the single member "value"; anything else raises the JSON
// library's type or out-of-range error.
void to_json(nlohmann::json& json, const JsonDateTime& time);
void from_json(const nlohmann::json& json, JsonDateTime& time);
void to_json(nlohmann::json& json, const JsonDateTimeUtc& time);
void from_json(const nlohmann::json& json, JsonDateTimeUtc& time);
