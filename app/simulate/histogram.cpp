/*
 * Sorts whole numbers into histogram bins and writes numbers as short or grouped text for people
 * to read. EvenBins gives bins of one width and GrowingBins bins that widen; both take their edges
 * from NextStep, size the bins by the largest value and then let Count fill them. A bin holds its
 * low edge but not its high one.
 */
#include "app/simulate/histogram.h"

#include <algorithm>
#include <cstdio>

namespace {

// The 1-2-5 step after `step`.
std::int64_t NextStep(std::int64_t step) {
  // Finds the largest power of ten not above `step`. From 20, decade 10 and digit 2 give 50; from
  // 50 the result is 100.
  std::int64_t decade = 1;
  while (decade * 10 <= step)
    decade *= 10;
  const std::int64_t digit = step / decade;
  return digit < 2 ? 2 * decade : digit < 5 ? 5 * decade : 10 * decade;
}

void Count(std::vector<HistogramBin>& bins, int value) {
  // The bins are few (tens), so a walk is as quick as a search and plainly right.
  for (HistogramBin& bin : bins) {
    // The first bin whose high edge is above the value takes it, so the bins must ascend; a
    // negative value lands in the first bin.
    if (value < bin.high) {
      ++bin.count;
      return;
    }
  }
  ++bins.back().count;
}

}  // namespace

std::vector<HistogramBin> EvenBins(const std::vector<int>& values, int most) {
  if (values.empty()) return {};
  // At least 0, so values that are all negative still get one bin.
  const std::int64_t largest = std::max(*std::max_element(values.begin(), values.end()), 0);
  most = std::max(most, 1);
  std::int64_t width = 1;
  // Widens until the bins fit: with a largest value of 47 and at most 10 bins, widths 1 and 2 need
  // 48 and 24, and width 5 needs just 10.
  while ((largest / width) + 1 > most)
    width = NextStep(width);
  std::vector<HistogramBin> bins;
  for (std::int64_t low = 0; low <= largest; low += width)
    bins.push_back({low, low + width, 0});
  for (const int value : values)
    Count(bins, value);
  return bins;
}

std::vector<HistogramBin> GrowingBins(const std::vector<int>& values, std::int64_t first) {
  if (values.empty()) return {};
  const std::int64_t largest = *std::max_element(values.begin(), values.end());
  first = std::max<std::int64_t>(first, 1);
  std::vector<HistogramBin> bins{{0, first, 0}};
  // Equal counts as not covered, since the high edge is exclusive. From 10 with a largest value of
  // 120 the edges are 10, 20, 50, 100, 200.
  while (bins.back().high <= largest) {
    const std::int64_t low = bins.back().high;
    bins.push_back({low, NextStep(low), 0});
  }
  for (const int value : values)
    Count(bins, value);
  return bins;
}

int TallestBin(const std::vector<HistogramBin>& bins) {
  int tallest = 0;
  for (const HistogramBin& bin : bins)
    tallest = std::max(tallest, bin.count);
  return tallest;
}

std::string ShortNumber(std::int64_t value) {
  static constexpr struct {
    std::int64_t size;
    const char* suffix;
  } kUnits[] = {{1000000000, "G"}, {1000000, "M"}, {1000, "k"}};
  // The unit is chosen by size without the sign, so -2500 gives "-2.5k".
  const std::int64_t magnitude = value < 0 ? -value : value;
  for (const auto& unit : kUnits) {
    if (magnitude < unit.size) continue;
    char text[32];
    const double scaled = static_cast<double>(value) / static_cast<double>(unit.size);
    // Whole units print bare ("2k"), others with one decimal ("2.5k").
    if (value % unit.size == 0) {
      std::snprintf(text, sizeof text, "%lld%s", static_cast<long long>(value / unit.size),
                    unit.suffix);
    } else {
      std::snprintf(text, sizeof text, "%.1f%s", scaled, unit.suffix);
    }
    return text;
  }
  return std::to_string(value);
}

std::string GroupedNumber(std::int64_t value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: 1234567 gets one before the 2
    // and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  // The sign is added last, so it is not counted as a digit and -123 gets no comma.
  return value < 0 ? "-" + grouped : grouped;
}
