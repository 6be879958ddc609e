#include <benchmark/benchmark.h>

#include "services/utils/json_date_time.h"
#include "services/utils/version_number_parser.h"

namespace {

// A remembered text against one parsed afresh.
void BM_ParseRememberedVersion(benchmark::State& state) {
  VersionNumberParser::ParseVersionNumber("12.34.56");
  for (auto _ : state)
    benchmark::DoNotOptimize(VersionNumberParser::ParseVersionNumber("12.34.56"));
}
BENCHMARK(BM_ParseRememberedVersion);

void BM_ParseVersionAfresh(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(VersionNumberParser::StringToVersionNumber("12.34.56"));
}
BENCHMARK(BM_ParseVersionAfresh);

// A date-time through the local time zone both ways, and through UTC both ways.
void BM_LocalDateTimeRoundTrip(benchmark::State& state) {
  JsonDateTime stored{133643108961234567};
  for (auto _ : state) {
    const CalendarTime local = stored;
    stored = local;
    benchmark::DoNotOptimize(stored.value);
  }
}
BENCHMARK(BM_LocalDateTimeRoundTrip);

void BM_UtcDateTimeRoundTrip(benchmark::State& state) {
  JsonDateTimeUtc stored{133643108961234567};
  for (auto _ : state) {
    const CalendarTime utc = stored;
    stored = utc;
    benchmark::DoNotOptimize(stored.value);
  }
}
BENCHMARK(BM_UtcDateTimeRoundTrip);

}  // namespace
