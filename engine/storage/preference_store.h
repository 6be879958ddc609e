#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A small typed key-value store for the player's choices and scores, kept in one file that is
// encrypted and authenticated under a key hashed from `secret`.
//
// Every value lives in memory; each change rewrites the whole file atomically. Nothing here
// throws. A missing file reads as empty. A file that is damaged, truncated, tampered with, of an
// unknown format version or sealed under another secret also reads as empty, is reported once
// with LogWarning and is replaced by the next change. A failed save is logged and the value still
// holds in memory (the next successful save writes it). Neither the secret nor key names are ever
// logged. Not thread-safe; one instance per file.
class PreferenceStore {
 public:
  // `file`: holds every value; its folder is created when missing. `secret`: the key text from
  // the settings. An empty secret is refused (logged): values then live in memory only.
  PreferenceStore(std::filesystem::path file, std::string secret);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Each getter answers `defaultValue` when the key is missing or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Each setter replaces the key's value, whatever type it had, and saves.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetBool(std::string_view key, bool value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;  // of any type
  void DeleteKey(std::string_view key);     // saves when the key was there
  void DeleteAll();                         // saves an empty store

 private:
  using Value = std::variant<int, float, bool, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  template <typename T>
  T Get(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, Value value);
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::array<unsigned char, 32> key_{};  // crypto_secretbox_KEYBYTES
  bool persistent_ = false;
  Values values_;
};

}  // namespace engine
