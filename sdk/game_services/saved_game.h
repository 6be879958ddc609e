#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// How a saved-game request ended. Only Success is a success.
enum class SavedGameStatus : int {
  Success = 1,
  Timeout = -1,
  InternalError = -2,
  AuthenticationError = -3,
  BadInput = -4,
};

const char* ToString(SavedGameStatus status);

// Where an open reads from: a cached copy when there is one, else the network.
enum class DataSource { ReadCacheOrNetwork };
// Of two conflicting versions of a saved game, which one an open keeps.
enum class ConflictStrategy { UseLongestPlaytime };

// The handle of an opened saved game: its file name and the description of its last commit
// (empty for a saved game never written). `handle` tells apart the opens that gave it (0: none;
// a backend that keeps no handles ignores it).
struct SavedGameMetadata {
  std::string filename;
  std::string description;
  std::uint64_t handle = 0;
};

// A change to a saved game's metadata, made with its Builder; fields left unset stay as they
// are.
class SavedGameMetadataUpdate {
 public:
  class Builder {
   public:
    Builder& WithDescription(std::string description) {
      description_ = std::move(description);
      return *this;
    }
    SavedGameMetadataUpdate Build() const { return SavedGameMetadataUpdate(description_); }

   private:
    std::optional<std::string> description_;
  };

  const std::optional<std::string>& description() const { return description_; }

 private:
  explicit SavedGameMetadataUpdate(std::optional<std::string> description)
      : description_(std::move(description)) {}
  std::optional<std::string> description_;
};

using SavedGameBytes = std::vector<std::uint8_t>;
using OpenHandler = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
using ReadHandler = std::function<void(SavedGameStatus, const SavedGameBytes&)>;
using CommitHandler = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;

// The answer of the automatic sign-in.
enum class SignInStatus { Success, Refused };

}  // namespace sdk
