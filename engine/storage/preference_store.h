#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/preference_file.h"

namespace engine {

// A small typed key-value store for the player's choices and scores, kept in one file that is
// encrypted and authenticated under a key hashed from `secret` (see preference_file.h).
//
// Every value lives in memory; each change rewrites the whole file atomically. Nothing here
// throws. A missing file reads as empty. A file that is damaged, truncated, tampered with, of an
// unknown format version, sealed under another secret or larger than kMaxFileBytes also reads
// as empty, is reported once with LogWarning and is replaced by the next change. A file that is
// there but cannot be read (permission denied, a folder, a device...) may still hold the
// player's values, so it is never written over: the store then keeps its values in memory for
// this run only and says so once. A failed save is logged and the value still holds in memory
// (the next successful save writes it). Neither the secret nor key names are ever logged. Not
// thread-safe; one instance per file.
class PreferenceStore {
 public:
  static constexpr std::size_t kMaxFileBytes = 1 << 20;  // far above what the values ever take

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
  using Value = PreferenceValue;

  template <typename T>
  T Get(std::string_view key, T defaultValue) const;
  void Set(std::string_view key, Value value);
  void Load();
  void Save() const;

  std::filesystem::path file_;
  PreferenceKey key_{};
  bool persistent_ = false;  // false: values live in memory only, the file is never written
  PreferenceValues values_;
};

}  // namespace engine
