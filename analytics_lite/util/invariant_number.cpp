#include "analytics_lite/util/invariant_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Zendrik::AnalyticsLite::Util {

std::string InvariantGeneral(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // to_chars never reads the locale, unlike the stream and printf families.
  char digits[32];
  const auto written =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
  std::string text(digits, written.ptr);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

}  // namespace Zendrik::AnalyticsLite::Util
