/*
 * Keeps preferences in a map in memory and mirrors them to one sealed file. The constructor
 * derives the key and loads the file once; after that, reads are answered from the map, and a
 * change updates the map and then rewrites the whole file. The persistent_ flag gates that
 * writing: it is set only when there is a secret and libsodium has started, and cleared again if
 * the existing file cannot be read. Without it the store still works, for this run only.
 */
#include "engine/storage/preference_store.h"

#include <sodium.h>

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/storage/atomic_file.h"

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file, std::string secret)
    : file_(std::move(file)) {
  if (secret.empty()) {
    LogError("PreferenceStore: no secret given; values for '" + file_.string() +
             "' will not be saved");
  } else if (!PreferenceCryptoReady()) {
    LogError("PreferenceStore: libsodium failed to start; values for '" + file_.string() +
             "' will not be saved");
  } else {
    key_ = PreferenceKeyFromSecret(secret);
    // Set before Load, which may clear it again.
    persistent_ = true;
    Load();
  }
  // Wipes this by-value copy on every branch; only the derived key is kept.
  sodium_memzero(secret.data(), secret.size());
}

PreferenceStore::~PreferenceStore() {
  sodium_memzero(key_.data(), key_.size());
}

void PreferenceStore::Load() {
  FileBytes file = ReadRegularFile(file_, kMaxFileBytes);
  // Leaves persistent_ set, so the next Save overwrites the file, unlike the unreadable case
  // below.
  const auto damaged = [&](std::string_view problem) {
    LogWarning("PreferenceStore: '" + file_.string() + "' " + std::string(problem) +
               "; starting from defaults, it is replaced on the next change");
  };
  switch (file.failure) {
    case ReadFailure::None:
      break;
    case ReadFailure::Missing:
      return;  // first run
    case ReadFailure::TooLarge:
      return damaged("is larger than any preferences file");
    case ReadFailure::NotRegularFile:
    case ReadFailure::Unreadable:
      // It may well hold the player's values: leave it exactly as it is.
      persistent_ = false;
      LogWarning("PreferenceStore: " + file.error +
                 "; values are kept in memory for this run only and the file is left untouched");
      return;
  }
  // On a problem values_ stays empty, as OpenPreferences fills it only on success. The answer
  // points at literal text, not into the file's bytes, so it outlives the wipe.
  const std::string_view problem = OpenPreferences(file.bytes, key_, values_);
  sodium_memzero(file.bytes.data(), file.bytes.size());
  if (!problem.empty()) damaged(problem);
}

void PreferenceStore::Save() const {
  if (!persistent_) return;
  if (file_.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) {
      LogError("PreferenceStore: cannot create the folder of '" + file_.string() +
               "': " + error.message());
      return;
    }
  }
  // A failed write leaves values_ intact, and the next change tries again with the full set.
  WriteFileAtomically(file_, SealPreferences(values_, key_));  // logs its own failures
}

template <typename T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // The stored type must match exactly, with no conversion: after SetInt of 1, GetFloat with
  // default 0.5 answers 0.5.
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

// Replaces an earlier value even of another type, and saves even when the value is unchanged.
void PreferenceStore::Set(std::string_view key, Value value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  Save();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  return Get<int>(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get<float>(key, defaultValue);
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) const {
  return Get<bool>(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get<std::string>(key, std::string(defaultValue));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, Value(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, Value(value));
}

void PreferenceStore::SetBool(std::string_view key, bool value) {
  Set(key, Value(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, Value(std::string(value)));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // An absent key changes nothing, so the file is not rewritten.
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

// The file is not removed but replaced by one sealing an empty map.
void PreferenceStore::DeleteAll() {
  values_.clear();
  Save();
}

}  // namespace engine
