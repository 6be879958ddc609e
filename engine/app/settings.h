#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The publisher's values (ad units, leaderboard id, analytics URL, store hosts, the preference
// key...) from config/settings.json, optionally overlaid by a second file. Keys are dotted
// paths ("ads.bannerUnitId"); a missing key or one of another type answers the default (for
// GetInt, so does a whole number out of an int's range).
class Settings {
 public:
  Settings() = default;
  explicit Settings(nlohmann::json values) : values_(std::move(values)) {}

  // Raises DataError naming the file when it cannot be read (a regular file of at most
  // kMaxDataFileBytes) or is not a JSON object.
  static Settings FromFile(const std::filesystem::path& file);
  // The same over text already read; `file` only names it in the DataError.
  static Settings FromText(std::string_view text, const std::filesystem::path& file);
  // Values of `overlay` replace ours, object by object.
  void Overlay(const Settings& overlay);

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  double GetDouble(std::string_view key, double defaultValue = 0.0) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  void Set(std::string_view key, nlohmann::json value);

  const nlohmann::json& values() const { return values_; }

 private:
  const nlohmann::json* Find(std::string_view key) const;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
