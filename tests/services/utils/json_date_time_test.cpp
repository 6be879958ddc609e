/*
 * Pins down how calendar times turn into stored 64-bit counts and back. A count is in steps of 100
 * nanoseconds from the start of 1601 in UTC, whichever type holds it. The two types differ in how
 * they treat the calendar side: JsonDateTimeUtc reads back as UTC and takes an unmarked time as
 * UTC, JsonDateTime does both with local time. Tests that depend on the zone hold a ScopedTimeZone
 * while they convert.
 */
#include "services/utils/json_date_time.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace std::chrono;
using Basis = CalendarTime::Basis;

// Sets the device's time zone (TZ) for its lifetime.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. If TZ was not set, previous_ stays empty and the destructor removes the variable
    // instead of setting it to an empty text.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // TZ belongs to the whole process, so it is put back even when a test leaves early; tzset makes
  // the C library read it again.
  ~ScopedTimeZone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// One tick is 100 nanoseconds, so ticks = 1234567 adds 0.1234567 s to the whole second.
local_time<FileTicks> Wall(int y, unsigned mo, unsigned d, int h, int mi, int s, int ticks = 0) {
  return local_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + FileTicks{ticks};
}

// 2024-07-01 12:34:56.1234567 UTC.
constexpr std::int64_t kSummerNoon = 133643108961234567;
const local_time<FileTicks> kSummerNoonWall = Wall(2024, 7, 1, 12, 34, 56, 1234567);

// Zones given as rules, so no zone database is needed: UTC, New York's, Nepal's odd quarter
// hour and one west of the date line.
constexpr const char* kZones[] = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "<+0545>-5:45", "<-10>10"};

TEST(JsonDateTimeUtc, RoundTripsUnchangedInEveryZone) {
  for (const char* zone : kZones) {
    SCOPED_TRACE(zone);
    ScopedTimeZone device(zone);
    const CalendarTime utc{kSummerNoonWall, Basis::Utc};
    const JsonDateTimeUtc stored = utc;
    EXPECT_EQ(stored.value, kSummerNoon);
    const CalendarTime back = stored;
    EXPECT_EQ(back, utc);
    EXPECT_EQ(JsonDateTimeUtc(CalendarTime{kSummerNoonWall, Basis::Unmarked}).value, kSummerNoon)
        << "an unmarked date-time is taken as UTC";
  }
}

TEST(JsonDateTimeUtc, ALocalDateTimeIsConvertedToUtcFirst) {
  ScopedTimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
  // New York is four hours behind UTC in July, so 08:34:56 there is the 12:34:56 UTC of
  // kSummerNoon.
  const JsonDateTimeUtc stored = CalendarTime{Wall(2024, 7, 1, 8, 34, 56, 1234567), Basis::Local};
  EXPECT_EQ(stored.value, kSummerNoon);
}

TEST(JsonDateTime, IsReadBackAsLocalTime) {
  struct Case {
    const char* zone;
    local_time<FileTicks> localWall;
  };
  // Each row is the same instant on another wall clock. TZ rules count the offset as positive west
  // of Greenwich, so "<+0545>-5:45" is ahead of UTC (12:34 + 5:45 = 18:19) and "<-10>10" is behind
  // it (12:34 - 10:00 = 02:34).
  const Case cases[] = {
      {"UTC0", kSummerNoonWall},
      {"EST5EDT,M3.2.0,M11.1.0", Wall(2024, 7, 1, 8, 34, 56, 1234567)},  // summer time: -4
      {"<+0545>-5:45", Wall(2024, 7, 1, 18, 19, 56, 1234567)},
      {"<-10>10", Wall(2024, 7, 1, 2, 34, 56, 1234567)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    ScopedTimeZone device(c.zone);
    const JsonDateTime fromUtc = CalendarTime{kSummerNoonWall, Basis::Utc};
    EXPECT_EQ(fromUtc.value, kSummerNoon);
    EXPECT_EQ(static_cast<CalendarTime>(fromUtc), (CalendarTime{c.localWall, Basis::Local}));

    const JsonDateTime fromLocal = CalendarTime{c.localWall, Basis::Local};
    EXPECT_EQ(fromLocal.value, kSummerNoon);
    EXPECT_EQ(JsonDateTime(CalendarTime{c.localWall, Basis::Unmarked}).value, kSummerNoon)
        << "an unmarked date-time is taken as local time";
  }
}

TEST(JsonDateTime, WinterAndSummerTimeEachUseTheirOffset) {
  ScopedTimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
  const JsonDateTime winter = CalendarTime{Wall(2024, 1, 15, 12, 0, 0), Basis::Local};
  // Wrapping the raw count in the UTC type shows the stored instant without converting it back
  // through the zone, which would hide a wrong offset. Noon becomes 17:00 in January (-5) and
  // 16:00 in July (-4).
  const CalendarTime winterUtc = JsonDateTimeUtc{winter.value};
  EXPECT_EQ(winterUtc.wall, Wall(2024, 1, 15, 17, 0, 0));
  const JsonDateTime summer = CalendarTime{Wall(2024, 7, 15, 12, 0, 0), Basis::Local};
  const CalendarTime summerUtc = JsonDateTimeUtc{summer.value};
  EXPECT_EQ(summerUtc.wall, Wall(2024, 7, 15, 16, 0, 0));
}

TEST(JsonDateTimes, TheEndsOfTheRangeConvertAndBeyondThemRaise) {
  // With the device on UTC, local and unmarked times are not shifted, so the limits fall on the
  // same wall times for all three bases.
  ScopedTimeZone utcDevice("UTC0");
  constexpr std::int64_t kLargest = 2650467743999999999;
  EXPECT_EQ(static_cast<CalendarTime>(JsonDateTimeUtc{0}).wall, Wall(1601, 1, 1, 0, 0, 0));
  EXPECT_EQ(static_cast<CalendarTime>(JsonDateTimeUtc{kLargest}).wall,
            Wall(9999, 12, 31, 23, 59, 59, 9999999));
  EXPECT_EQ(JsonDateTimeUtc(CalendarTime{Wall(1601, 1, 1, 0, 0, 0), Basis::Utc}).value, 0);

  // Both ends of the range are themselves valid; these are the first counts outside it, one tick
  // before 1601 and the first tick of year 10000.
  for (const std::int64_t value : {std::int64_t{-1}, kLargest + 1}) {
    SCOPED_TRACE(value);
    EXPECT_THROW((void)static_cast<CalendarTime>(JsonDateTimeUtc{value}), std::out_of_range);
    EXPECT_THROW((void)static_cast<CalendarTime>(JsonDateTime{value}), std::out_of_range);
  }
  for (const Basis basis : {Basis::Utc, Basis::Local, Basis::Unmarked}) {
    const CalendarTime early{Wall(1600, 12, 31, 23, 59, 59, 9999999), basis};
    EXPECT_THROW((void)JsonDateTimeUtc(early), std::out_of_range);
    EXPECT_THROW((void)JsonDateTime(early), std::out_of_range);
    const CalendarTime late{Wall(10000, 1, 1, 0, 0, 0), basis};
    EXPECT_THROW((void)JsonDateTimeUtc(late), std::out_of_range);
  }
}

struct Visit {
  JsonDateTime seen;
  JsonDateTimeUtc sent;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Visit, seen, sent)

TEST(JsonDateTimes, AreWrittenAsObjectsWithOneValueAndReadBack) {
  const Visit visit{JsonDateTime{42}, JsonDateTimeUtc{kSummerNoon}};
  const nlohmann::json written = visit;
  // nlohmann::json sorts object keys, so "seen" comes before "sent" whatever the order in the
  // struct.
  EXPECT_EQ(written.dump(), R"({"seen":{"value":42},"sent":{"value":133643108961234567}})");
  const Visit read = written.get<Visit>();
  EXPECT_EQ(read.seen.value, 42);
  EXPECT_EQ(read.sent.value, kSummerNoon);
}

TEST(JsonDateTimes, MalformedRecordsRaiseTheJsonLibrarysErrors) {
  EXPECT_THROW((void)nlohmann::json::parse(R"({})").get<JsonDateTime>(),
               nlohmann::json::out_of_range);
  // The library's plain conversion to an integer would quietly cut 4.5 down to 4, so the reader of
  // the type has to refuse fractions itself.
  for (const char* text : {R"({"value": "42"})", R"({"value": 4.5})", R"({"value": null})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW((void)nlohmann::json::parse(text).get<JsonDateTimeUtc>(),
                 nlohmann::json::type_error);
  }
}

}  // namespace
