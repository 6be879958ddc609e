#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the program's own files are: `assets/` (scenes, templates, data, sounds) and
// `config/` (settings.json). They sit in share/shellgame beside the folder of the executable,
// both in an installed prefix (bin/shellgame, share/shellgame/...) and in a build folder,
// where the build copies them, so a build folder can be moved and an install runs anywhere.
struct GameFolders {
  std::filesystem::path assets;
  std::filesystem::path config;

  // The folders beside the running executable; none, with `error` naming where it looked,
  // when they are not there.
  static std::optional<GameFolders> Find(std::string& error);
  // The folders under `share`, the share/shellgame folder of an install or a build.
  static std::optional<GameFolders> In(const std::filesystem::path& share, std::string& error);
};
