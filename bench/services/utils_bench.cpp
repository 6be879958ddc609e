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

// A date-time read out and stored again: through the local time zone (JsonDateTime) or UTC.
template <class Stored>
void BM_DateTimeRoundTrip(benchmark::State& state) {
  Stored stored{133643108961234567};
  for (auto _ : state) {
    const CalendarTime time = stored;
    stored = time;
    benchmark::DoNotOptimize(stored.value);
  }
}
BENCHMARK_TEMPLATE(BM_DateTimeRoundTrip, JsonDateTime);
BENCHMARK_TEMPLATE(BM_DateTimeRoundTrip, JsonDateTimeUtc);

}  // namespace
