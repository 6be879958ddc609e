#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Turns a version text "major.minor.patch" into one comparable integer,
// major * 10000 + minor * 100 + patch, in 32-bit arithmetic that wraps. Minor and patch are
// expected below 100 (1.100.0 gives the same as 2.0.0). Parts after the third are ignored.
class VersionNumberParser {
 public:
  // Every text parsed well so far, with its integer; it only grows. Main thread only.
  static inline std::unordered_map<std::string, int> parsedVersions;

  // 0 for none or a text that cannot be parsed (which is not remembered, so it is parsed again
  // on every call); otherwise the remembered or newly parsed integer. Never throws.
  static int ParseVersionNumber(std::optional<std::string_view> versionNumberString);
  // Splits at every '.', keeping empty parts. Throws as StringArrayToVersionNumber does.
  static int StringToVersionNumber(std::string_view version);
  // Parts 0 to 2 as decimal 32-bit integers (white space around the digits and one leading
  // '+' or '-' accepted). Throws std::out_of_range for fewer than three parts and
  // std::invalid_argument for a part that is not such an integer.
  static int StringArrayToVersionNumber(const std::vector<std::string>& splitVersion);
};
