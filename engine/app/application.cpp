/*
 * Holds the settings, data folder, preferences and device id as a system of the engine. Install
 * builds it and hands it to the engine, which must happen before Get is called. The device id is
 * read from the data folder, or made there, on the first request and then kept in memory.
 */
#include "engine/app/application.h"

#include <sodium.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/storage/atomic_file.h"

namespace engine {

// Members are initialised in the order the class declares them, so settings_ and dataFolder_ must
// be declared before the members built from them. Those read the members because the parameters
// have been moved from.
Application::Application(Settings settings, std::filesystem::path dataFolder)
    : settings_(std::move(settings)),
      dataFolder_(std::move(dataFolder)),
      identifier_(settings_.GetString("applicationIdentifier", "shellgame")),
      version_(settings_.GetString("applicationVersion", SHELLGAME_VERSION)),
      prefs_(dataFolder_ / "preferences.bin", settings_.GetString("preferenceKey")) {}

Application& Application::Get() {
  Application* installed = Engine::Get().GetSystem<Application>();
  if (!installed) {
    FatalError("Application::Get() with no application installed: call Application::Install");
  }
  return *installed;
}

Application& Application::Install(Engine& engine, Settings settings,
                                  std::filesystem::path dataFolder) {
  return engine.AddSystem(std::make_unique<Application>(std::move(settings), std::move(dataFolder)),
                          FrameStage::EndOfFrame);
}

const std::string& Application::deviceId() const {
  if (deviceId_.empty()) deviceId_ = LoadOrMakeDeviceId(dataFolder_);
  return deviceId_;
}

std::filesystem::path Application::DefaultDataFolder() {
  // A variable that is set but empty counts as unset. HOME "/h" gives "/h/.local/share/shellgame".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "shellgame";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "shellgame";
  }
  return std::filesystem::temp_directory_path() / "shellgame";
}

std::string Application::LoadOrMakeDeviceId(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / "device_id";
  // 32 hex digits and a line end; anything longer or not a regular file is not ours.
  const FileBytes stored = ReadRegularFile(file, 64);
  std::string id = stored.bytes.substr(0, stored.bytes.find('\n'));
  // Upper-case digits are refused, and so is a carriage return before the line end, which makes
  // the id 33 characters long.
  const bool valid =
      id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (valid) return id;
  // Said once: the new id is kept in its place.
  if (stored.failure != ReadFailure::Missing) {
    // Covers a file that was read but holds something else and one that could not be read. A
    // missing file, as on a first run, logs nothing.
    LogWarning("Application: " +
               (stored ? "'" + file.string() + "' does not hold a device id" : stored.error) +
               "; a new device id replaces it");
  }

  if (sodium_init() < 0) LogError("libsodium could not start");
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  // 16 bytes make 32 digits, plus the closing zero.
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  id = hex;
  std::error_code error;
  // With an error code this call does not throw on a file system error. If the folder could not be
  // made, the write below fails, and the id is still returned but the next run makes another.
  std::filesystem::create_directories(dataFolder, error);
  if (!WriteFileAtomically(file, id + "\n")) LogWarning("device id kept for this run only");
  return id;
}

}  // namespace engine
