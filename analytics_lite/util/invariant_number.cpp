#include "analytics_lite/util/invariant_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Zendrik::AnalyticsLite::Util {

std::string InvariantGeneral(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char digits[32];
#ifdef __cpp_lib_to_chars
  // to_chars never reads the locale, unlike the stream and printf families.
  const auto written =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
  std::string text(digits, written.ptr);
#else
  // The browser build's libc++ 13 has no to_chars for floating point; the same format through
  // printf, whose numeric locale a page never changes from "C".
  std::string text(digits,
                   static_cast<std::size_t>(std::snprintf(digits, sizeof digits, "%.15g", value)));
#endif
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

}  // namespace Zendrik::AnalyticsLite::Util
