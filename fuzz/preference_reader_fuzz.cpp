// The preference store's reader, two ways per input: the bytes as the whole file, read by a
// store as a damaged or tampered file would be met; and the bytes as the values inside the
// seal, as a file written by anyone who holds the committed settings' key. Neither may throw
// or crash, and values that decode must come back unchanged through a seal and an open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/app/settings.h"
#include "engine/storage/preference_file.h"
#include "engine/storage/preference_store.h"
#include "fuzz/fuzz_input_file.h"

namespace {

void ReadEverything(const engine::PreferenceStore& prefs) {
  for (const char* key : {"maxScore", "SFX", "BGM", ""}) {
    (void)prefs.GetInt(key, 1);
    (void)prefs.GetFloat(key, 1.f);
    (void)prefs.GetBool(key, true);
    (void)prefs.GetString(key, "default");
  }
}

struct World {
  World() {
    if (!engine::PreferenceCryptoReady()) std::abort();
  }
  fuzz::QuietLog quiet;
  std::string secret = engine::Settings::FromFile(std::filesystem::path(SHELLGAME_SOURCE_ROOT) /
                                                  "config" / "settings.json")
                           .GetString("preferenceKey");
  engine::PreferenceKey key = engine::PreferenceKeyFromSecret(secret);
  fuzz::FuzzInputFile input{"preferences.bin"};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  ReadEverything(engine::PreferenceStore(world.input.Write(data, size), world.secret));

  const auto decoded = engine::DecodePreferenceValues(std::span(data, size));
  if (!decoded) return 0;
  engine::PreferenceValues reopened;
  const std::string sealed = engine::SealPreferences(*decoded, world.key);
  if (!engine::OpenPreferences(sealed, world.key, reopened).empty()) std::abort();
  // Compared as encoded bytes, so that a NaN equals itself.
  if (engine::EncodePreferenceValues(reopened) != engine::EncodePreferenceValues(*decoded)) {
    std::abort();
  }
  return 0;
}
