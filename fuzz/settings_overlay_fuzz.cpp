// Settings as the program reads them: the committed settings overlaid by a file given with
// --settings, then read through every getter the program uses. Reading either refuses the file
// with DataError or gives settings whose getters answer values or defaults; nothing else may
// escape.
#include <cstddef>
#include <cstdint>

#include "engine/app/settings.h"
#include "engine/data/data_error.h"
#include "fuzz/fuzz_input_file.h"

namespace {

struct World {
  fuzz::QuietLog quiet;
  engine::Settings base = engine::Settings::FromFile(std::filesystem::path(SHELLGAME_SOURCE_ROOT) /
                                                     "config" / "settings.json");
  fuzz::FuzzInputFile input{"settings.json"};
};

// The keys the program and its services read, with dotted paths into objects.
constexpr const char* kKeys[] = {"applicationIdentifier",
                                 "applicationVersion",
                                 "preferenceKey",
                                 "dataFolder",
                                 "renderer",
                                 "firstScene",
                                 "URL",
                                 "ads.bannerAdUnitId",
                                 "ads.fill",
                                 "ads.latencySeconds",
                                 "gameServices.leaderboard_high_score",
                                 "analytics.maxResponseBytes",
                                 "analytics.postTimeoutSeconds",
                                 "",
                                 "."};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  engine::Settings settings = world.base;
  try {
    settings.Overlay(engine::Settings::FromFile(world.input.Write(data, size)));
  } catch (const engine::DataError&) {
    return 0;
  }
  for (const char* key : kKeys) {
    (void)settings.GetString(key, "default");
    (void)settings.GetInt(key, 1);
    (void)settings.GetDouble(key, 1.0);
    (void)settings.GetBool(key, true);
    (void)settings.Has(key);
  }
  return 0;
}
