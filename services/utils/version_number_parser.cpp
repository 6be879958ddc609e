/*
 * Turns a dotted version text into one number that can be compared. ParseVersionNumber looks in
 * parsedVersions first; on a miss StringToVersionNumber splits the text at its dots and
 * StringArrayToVersionNumber combines the first three parts, each read by ParsePart. These inner
 * steps report bad input by throwing, and ParseVersionNumber turns that into 0.
 */
#include "services/utils/version_number_parser.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::int32_t ParsePart(std::string_view text) {
  // Appended rather than "'" + ... : GCC 12 at -O3 warns falsely (-Wrestrict) on that form.
  std::string quoted(1, '\'');
  // Quoted before the trimming below, so that an error shows the part as it was given.
  quoted.append(text).push_back('\'');
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  bool negative = false;
  // At most one sign is taken; a second one, as in "--1", fails the digit test in the loop.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) throw std::invalid_argument("version part " + quoted + " has no digits");

  // Kept negative while it grows, since the int32 range reaches one further below zero.
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      throw std::invalid_argument("version part " + quoted + " is not a whole number");
    }
    // "12" goes from 0 to -1 to -12 and is negated at the end, while "-12" is returned as it
    // stands.
    value = value * 10 - (c - '0');
    // Tested after each digit, so the int64 product cannot overflow however long the text is.
    if (value < kLowest) {
      throw std::invalid_argument("version part " + quoted + " is beyond 32 bits");
    }
  }
  // "-2147483648" fits in 32 bits, but the same digits without the minus are one too many.
  if (!negative && value == kLowest) {
    throw std::invalid_argument("version part " + quoted + " is beyond 32 bits");
  }
  return static_cast<std::int32_t>(negative ? value : -value);
}

}  // namespace

int VersionNumberParser::ParseVersionNumber(std::optional<std::string_view> versionNumberString) {
  if (!versionNumberString) return 0;
  const std::string text(*versionNumberString);
  if (const auto found = parsedVersions.find(text); found != parsedVersions.end()) {
    return found->second;
  }
  try {
    const int number = StringToVersionNumber(text);
    // Only successes are stored, so a refused text is parsed again at each call.
    parsedVersions.emplace(text, number);
    return number;
  } catch (const std::exception&) {
    // 0 is also the number of "0.0.0", so a caller cannot tell the two apart by the result.
    return 0;
  }
}

int VersionNumberParser::StringToVersionNumber(std::string_view version) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dot = version.find('.', start);
    // After the last dot, dot is npos and the oversized length is cut to the rest of the text.
    // "1..2" gives an empty middle part, which ParsePart refuses.
    parts.emplace_back(version.substr(start, dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return StringArrayToVersionNumber(parts);
}

int VersionNumberParser::StringArrayToVersionNumber(const std::vector<std::string>& splitVersion) {
  // Parts after the third are never looked at, so "1.2.3.x" counts as "1.2.3".
  if (splitVersion.size() < 3) {
    throw std::out_of_range("a version needs three parts, got " +
                            std::to_string(splitVersion.size()));
  }
  // Unsigned arithmetic wraps on overflow where signed would be undefined.
  const auto major = static_cast<std::uint32_t>(ParsePart(splitVersion[0]));
  const auto minor = static_cast<std::uint32_t>(ParsePart(splitVersion[1]));
  const auto patch = static_cast<std::uint32_t>(ParsePart(splitVersion[2]));
  // "1.2.3" gives 10203. Numbers order as versions do while minor and patch stay within 0 to 99:
  // "1.0.100" and "1.1.0" both give 10100.
  return static_cast<std::int32_t>(major * 10000u + minor * 100u + patch);
}
