#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One bar of a histogram: the values v with low <= v < high.
struct HistogramBin {
  std::int64_t low = 0;
  std::int64_t high = 0;
  int count = 0;
};

// Bins of one width over [0, the largest value], the width a 1-2-5 step (1, 2, 5, 10, ...) small
// enough for at most `most` bins (at least 1). Values below 0 count in the first bin. None for
// no values.
std::vector<HistogramBin> EvenBins(const std::vector<int>& values, int most);

// Bins whose edges grow in 1-2-5 steps from `first` ([0, first), [first, 2 first),
// [2 first, 5 first), [5 first, 10 first), ...) up to the bin of the largest value: for values
// that span several powers of ten. Values below 0 count in the first bin. None for no values.
std::vector<HistogramBin> GrowingBins(const std::vector<int>& values, std::int64_t first);

// The largest count of any bin; 0 for none.
int TallestBin(const std::vector<HistogramBin>& bins);

// A value for an axis: "950", "1k", "2.5k", "10M", "1G" (k, M and G are powers of 1000).
std::string ShortNumber(std::int64_t value);
// A value in full with thousands grouped: "108,621,000", "-1,200".
std::string GroupedNumber(std::int64_t value);
