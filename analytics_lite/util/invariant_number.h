#pragma once

#include <string>

namespace Zendrik::AnalyticsLite::Util {

// `value` in the invariant general numeric format, the same on every device whatever its
// language: up to 15 significant digits, '.' as the decimal separator, no digit grouping, no
// trailing zeros; an exponent ("1E+20", "1E-05") only for very large or small magnitudes;
// "NaN", "Infinity" and "-Infinity" for the special values. 0.99 gives "0.99", 1200 "1200".
std::string InvariantGeneral(double value);

}  // namespace Zendrik::AnalyticsLite::Util
