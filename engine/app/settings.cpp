/*
 * Keeps settings as one JSON tree and walks it by dotted keys. Both loaders go through one check
 * that the root is an object. The typed getters share one lookup, which answers null for a missing
 * path, and each then tests the type itself, so a mismatch gives the default and raises nothing.
 */
#include "engine/app/settings.h"

#include <cstdint>
#include <utility>

#include "engine/data/data_error.h"
#include "engine/data/scene_file.h"

namespace engine {

namespace {

Settings FromJson(nlohmann::json values, const std::filesystem::path& file) {
  if (!values.is_object()) throw DataError(file.string() + ": settings must be a JSON object");
  return Settings(std::move(values));
}

}  // namespace

Settings Settings::FromFile(const std::filesystem::path& file) {
  return FromJson(ReadJsonFile(file), file);
}

Settings Settings::FromText(std::string_view text, const std::filesystem::path& file) {
  return FromJson(ParseJson(text, file), file);
}

// Follows JSON merge patch rules: a null in the overlay removes our key, and an array replaces
// ours whole.
void Settings::Overlay(const Settings& overlay) {
  values_.merge_patch(overlay.values_);
}

// For "ads.bannerUnitId" the first pass steps into "ads" and leaves "bannerUnitId"; the second
// finds no dot, empties the key and ends the loop. An empty key answers the root itself.
const nlohmann::json* Settings::Find(std::string_view key) const {
  const nlohmann::json* node = &values_;
  while (!key.empty()) {
    const std::size_t dot = key.find('.');
    const std::string part(key.substr(0, dot));
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
  }
  return node;
}

void Settings::Set(std::string_view key, nlohmann::json value) {
  nlohmann::json* node = &values_;
  while (true) {
    const std::size_t dot = key.find('.');
    const std::string part(key.substr(0, dot));
    // Whatever blocks the path, be it a number or the null that operator[] just created, gives way
    // to an empty object and is lost.
    if (!node->is_object()) *node = nlohmann::json::object();
    if (dot == std::string_view::npos) {
      (*node)[part] = std::move(value);
      return;
    }
    node = &(*node)[part];
    key = key.substr(dot + 1);
  }
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
  const nlohmann::json* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (!value || !value->is_number_integer()) return defaultValue;
  // A whole number an int cannot hold is of another type, as far as an int setting goes.
  const bool fits = value->is_number_unsigned() ? std::in_range<int>(value->get<std::uint64_t>())
                                                : std::in_range<int>(value->get<std::int64_t>());
  return fits ? value->get<int>() : defaultValue;
}

double Settings::GetDouble(std::string_view key, double defaultValue) const {
  const nlohmann::json* value = Find(key);
  // Whole numbers count here too, so 2 reads as 2.0, while GetInt refuses 2.0.
  return value && value->is_number() ? value->get<double>() : defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
  const nlohmann::json* value = Find(key);
  return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

}  // namespace engine
