// shellgame in a browser: the program's start in the WebAssembly build. The page has read the
// data folder back from the browser's storage before this runs (web/storage.js) and passes the
// page address's query as arguments (?seed=3&scene=Game is --seed 3 --scene Game). Then the
// browser runs one frame per display refresh: nothing here blocks, sleeps or uses threads.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/command_line.h"
#include "app/game_folders.h"
#include "app/web_guide.h"
#include "engine/app/application.h"
#include "engine/data/data_error.h"

namespace {

// What lives as long as the page: main returns while the browser goes on calling frames.
struct Page {
  BootOptions boot;
  std::unique_ptr<World> world;
  std::unique_ptr<WebGuide> guide;
  bool firstFrameTold = false;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "shellgame: %s\n", message.c_str());
  return 1;
}

void Frame(void* opaque) {
  Page& page = *static_cast<Page*>(opaque);
  if (page.guide) page.guide->BeforeFrame();
  page.world->Frame();
  if (page.guide) page.guide->AfterFrame();
  if (!page.firstFrameTold) {
    page.firstFrameTold = true;
    // Milliseconds since the page's navigation began: the browser's own time origin.
    std::printf("shellgame: first frame drawn at %.0f ms\n", emscripten_get_now());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // --guide (?guide): a test drives the page; see app/web_guide.h.
  const auto guideFlag = std::find(args.begin(), args.end(), "--guide");
  const bool guided = guideFlag != args.end();
  if (guided) args.erase(guideFlag);
  CommandLine commandLine;
  if (auto error = CommandLine::Parse(args, commandLine)) return Fail(*error);

  // The page's files are packed under /share/shellgame, as an install has them.
  std::string error;
  const auto folders = GameFolders::In("/share/shellgame", error);
  if (!folders) return Fail(error);
  auto page = std::make_unique<Page>();
  BootOptions& boot = page->boot;
  try {
    boot.settings = engine::Settings::FromFile(folders->config / "settings.json");
    // ?settings=FILE: web/settings.js has fetched FILE from beside the page into a file here.
    if (!commandLine.settingsFile.empty()) {
      boot.settings.Overlay(engine::Settings::FromFile(commandLine.settingsFile));
    }
  } catch (const engine::DataError& failure) {
    return Fail(failure.what());
  }
  boot.dataFolder = boot.settings.GetString("dataFolder");
  if (boot.dataFolder.empty()) boot.dataFolder = engine::Application::DefaultDataFolder();
  boot.assetRoot = folders->assets;
  boot.seed = commandLine.seedGiven ? commandLine.seed : std::random_device{}();
  boot.fixedFrameStep = 0.0;
  boot.frontEnd.headless = false;
  // The browser draws through WebGL; a software picture would be copied to the page each frame.
  boot.frontEnd.renderer = commandLine.renderer.empty() ? "gpu" : commandLine.renderer;
  boot.frontEnd.safeArea = commandLine.safeArea;
  boot.scene = commandLine.scene;
  page->world = Boot(boot, error);
  if (!page->world) return error.empty() ? 1 : Fail(error);
  if (guided) page->guide = std::make_unique<WebGuide>(page->world->engine(), boot.seed);

  // The page lives until it is closed, so it is never destroyed.
  emscripten_set_main_loop_arg(&Frame, page.release(), 0, false);
  return 0;
}
