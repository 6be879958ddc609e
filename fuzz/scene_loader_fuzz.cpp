// The scene, template and data-asset loaders over one input file: each either loads it or
// refuses it with DataError. Any other exception, a crash, a hang or a sanitizer report is a
// fault. Every type of the program is registered and the committed assets are reachable, so
// template copies and asset references resolve as they do in the game.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/register_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"
#include "engine/data/data_error.h"
#include "engine/data/scene_file.h"
#include "engine/render/builtin_sprites.h"
#include "fuzz/fuzz_input_file.h"
#include "game/icons/game_icons.h"

namespace {

struct World {
  World() {
    RegisterAllTypes();
    engine::EngineOptions options;
    options.assetRoot = std::filesystem::path(SHELLGAME_SOURCE_ROOT) / "assets";
    engine = std::make_unique<engine::Engine>(options);
    engine::AddBuiltInSprites(engine->assets());
    AddGameIcons(engine->assets());
  }
  fuzz::QuietLog quiet;
  std::unique_ptr<engine::Engine> engine;
  fuzz::FuzzInputFile input{"input.json"};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  const std::filesystem::path& file = world.input.Write(data, size);
  try {
    engine::LoadSceneFile(file);
  } catch (const engine::DataError&) {
  }
  try {
    engine::Scene store("fuzz templates", false);
    engine::LoadTemplateFile(file, store);
  } catch (const engine::DataError&) {
  }
  try {
    engine::LoadDataAssetFile(file);
  } catch (const engine::DataError&) {
  }
  return 0;
}
