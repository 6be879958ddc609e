// shellgame: the program. Reads the command line and settings, starts the engine with a window
// (or headless), opens the first scene and runs the frame loop.
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/register_types.h"
#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_error.h"
#include "engine/data/scene_dump.h"
#include "engine/render/builtin_sprites.h"
#include "engine/render/front_end.h"
#include "engine/ui/ui_system.h"
#include "game/icons/game_icons.h"

namespace {

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "shellgame: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine commandLine;
  if (auto error = CommandLine::Parse({argv + 1, argv + argc}, commandLine)) return Fail(2, *error);
  if (commandLine.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  if (commandLine.version) {
    std::printf("shellgame %s\n", SHELLGAME_VERSION);
    return 0;
  }

  const std::filesystem::path root = SHELLGAME_SOURCE_ROOT;
  engine::Settings settings;
  try {
    settings = engine::Settings::FromFile(root / "config" / "settings.json");
    if (!commandLine.settingsFile.empty()) {
      settings.Overlay(engine::Settings::FromFile(commandLine.settingsFile));
    }
  } catch (const engine::DataError& error) {
    return Fail(1, error.what());
  }
  std::filesystem::path dataFolder = commandLine.dataDir;
  // Outlives the engine, which may write into it until it is destroyed.
  std::optional<ScratchDataFolder> scratch;
  if (commandLine.autoplay && dataFolder.empty()) dataFolder = scratch.emplace().path();
  if (dataFolder.empty()) dataFolder = settings.GetString("dataFolder");
  if (dataFolder.empty()) dataFolder = engine::Application::DefaultDataFolder();

  engine::EngineOptions options;
  options.assetRoot = root / "assets";
  options.seed = commandLine.seedGiven ? commandLine.seed : std::random_device{}();
  // Headless frames are exactly 1/60 s each, so a run is the same on every machine.
  options.fixedFrameStep = commandLine.headless ? 1.0 / 60.0 : 0.0;
  engine::Engine engine(options);
  RegisterAllTypes();
  engine::Application::Install(engine, settings, dataFolder);
  engine::InstallAudio(engine, {.headless = commandLine.headless});
  engine::AddUiSystem(engine);
  // Data assets name painted sprites, so those are there before the data loads.
  engine::AddBuiltInSprites(engine.assets());
  AddGameIcons(engine.assets());
  try {
    engine.assets().LoadAllDataAssets();
  } catch (const engine::DataError& error) {
    return Fail(1, error.what());
  }

  engine::FrontEndOptions frontEndOptions;
  frontEndOptions.headless = commandLine.headless;
  frontEndOptions.renderer = commandLine.renderer.empty()
                                 ? settings.GetString("renderer", "software")
                                 : commandLine.renderer;
  frontEndOptions.safeArea = commandLine.safeArea;
  auto frontEnd = engine::CreateFrontEnd(engine, frontEndOptions);
  if (!frontEnd) return Fail(1, "no window could be opened (try --headless)");

  const std::string scene =
      commandLine.scene.empty() ? settings.GetString("firstScene", "Sample") : commandLine.scene;
  if (!engine.scenes().LoadScene(scene)) return 1;  // the scene manager logged why

  std::optional<Autoplay> bot;
  if (commandLine.autoplay) bot.emplace(engine, commandLine.turns, options.seed, std::cout);
  // An autoplay run lasts until its turns are played, unless --frames cuts it short.
  const int defaultFrames = commandLine.headless && !bot ? CommandLine::kHeadlessFrames : -1;
  const int frames = commandLine.frames.value_or(defaultFrames);
  for (int frame = 0; (frames < 0 || frame < frames) && !engine.quitRequested; ++frame) {
    if (bot) {
      if (bot->done()) break;
      bot->BeforeFrame();
    }
    frontEnd->BeginFrame(engine);
    engine.Step();
    frontEnd->EndFrame(engine);
  }

  if (bot) bot->Summary();
  if (!commandLine.screenshot.empty() && !frontEnd->SaveScreenshot(commandLine.screenshot)) {
    return Fail(1, "the screenshot could not be written to " + commandLine.screenshot);
  }
  if (commandLine.dumpScene) {
    std::cout << engine::DumpScene(engine.scenes().activeScene()).dump(2) << "\n";
  }
  return 0;
}
