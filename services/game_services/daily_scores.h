#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The player's best score of each day's challenge, kept apart from the all-time best by the
// local game services. Days are "YYYY-MM-DD" (UTC). Without the local backend (a scripted one in
// tests) nothing is kept and no day has a best.
class DailyScores {
 public:
  // Keeps a finished daily game's score; answers the day's best after it, none when nothing
  // could be kept.
  static std::optional<std::int64_t> Record(const std::string& day, std::int64_t score);
  // The day's best; none before the day's challenge was finished once.
  static std::optional<std::int64_t> Best(const std::string& day);
};
