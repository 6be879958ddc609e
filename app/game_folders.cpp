/*
 * Works out the assets and config folders from the executable's own path, so the current directory
 * plays no part, and returns them only when both exist.
 */
#include "app/game_folders.h"

#include <system_error>

std::optional<GameFolders> GameFolders::Find(std::string& error) {
  std::error_code failure;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (failure) {
    error = "the program's own location cannot be read: " + failure.message();
    return std::nullopt;
  }
  // SHELLGAME_DATA_FROM_BINARY: the install's data folder relative to its binary folder.
  return In(executable.parent_path() / SHELLGAME_DATA_FROM_BINARY, error);
}

std::optional<GameFolders> GameFolders::In(const std::filesystem::path& share, std::string& error) {
  // Folds ".." steps by text alone: "/opt/bin/../share/shellgame" becomes "/opt/share/shellgame",
  // which also keeps the error text readable.
  const std::filesystem::path root = share.lexically_normal();
  GameFolders folders{root / "assets", root / "config"};
  for (const auto& folder : {folders.assets, folders.config}) {
    if (!std::filesystem::is_directory(folder)) {
      error = "the game's files are missing: no folder " + folder.string();
      return std::nullopt;
    }
  }
  return folders;
}
