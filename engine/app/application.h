#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/settings.h"
#include "engine/core/engine.h"
#include "engine/storage/preference_store.h"

namespace engine {

// Facts about the running application and the player's stored choices: identifier and version
// (settings "applicationIdentifier", "applicationVersion"), a device id made once and kept in
// the data folder (32 hex digits; a file that holds anything else is replaced by a new id, with
// one warning; read or made when first asked for, so that a start that needs none waits for no
// disk), and the obscured preference store ("preferences.bin" in the data folder,
// under the settings' "preferenceKey").
class Application final : public EngineSystem {
 public:
  Application(Settings settings, std::filesystem::path dataFolder);

  // The application of the running engine; it is added at start by the program (or a test).
  // With none installed the program stops with a message (FatalError).
  static Application& Get();
  static Application& Install(Engine& engine, Settings settings, std::filesystem::path dataFolder);

  const Settings& settings() const { return settings_; }
  const std::string& identifier() const { return identifier_; }
  const std::string& version() const { return version_; }
  const std::string& deviceId() const;
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  PreferenceStore& prefs() { return prefs_; }

  // The user's data folder: $XDG_DATA_HOME/shellgame, else ~/.local/share/shellgame.
  static std::filesystem::path DefaultDataFolder();

  void OnStage(FrameStage) override {}

 private:
  static std::string LoadOrMakeDeviceId(const std::filesystem::path& dataFolder);

  Settings settings_;
  std::filesystem::path dataFolder_;
  std::string identifier_;
  std::string version_;
  mutable std::string deviceId_;  // empty until first asked for
  PreferenceStore prefs_;
};

}  // namespace engine
