/*
 * Judges an ad unit id by its form alone, splitting it at the first slash.
 */
#include "sdk/ads/ad_unit_id.h"

#include <algorithm>
#include <cctype>

namespace sdk {

namespace {

bool IsDigit(char c) {
  // The cast is needed because std::isdigit is undefined for most negative char values.
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsAppIdChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
}

}  // namespace

bool IsAdUnitId(std::string_view unitId) {
  const auto slash = unitId.find('/');
  if (slash == std::string_view::npos || slash == 0) return false;
  const std::string_view app = unitId.substr(0, slash);
  const std::string_view unit = unitId.substr(slash + 1);
  // A second slash falls into the unit part and fails the digit test there.
  return std::all_of(app.begin(), app.end(), IsAppIdChar) && unit.size() == 10 &&
         std::all_of(unit.begin(), unit.end(), IsDigit);
}

}  // namespace sdk
