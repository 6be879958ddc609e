// shellgame: the program. Reads the command line and settings, starts the engine with a window
// (or headless), opens the first scene and runs the frame loop.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "app/autoplay.h"
#include "app/boot.h"
#include "app/command_line.h"
#include "app/game_folders.h"
#include "app/replay/end_state.h"
#include "app/replay/replay_calendar.h"
#include "app/replay/replay_run.h"
#include "app/replay/replay_saver.h"
#include "app/simulate/simulation.h"
#include "app/simulate/simulation_report.h"
#include "app/simulate/simulation_table.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/data/data_error.h"
#include "engine/data/scene_dump.h"
#include "engine/storage/data_folder_lock.h"
#include "game/daily/daily_challenge.h"
#include "game/daily/daily_start.h"
#include "game/trickery/trickery_manager.h"

namespace {

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "shellgame: %s\n", message.c_str());
  return code;
}

// The balancing simulation: the table on stdout, the report if asked for.
int Simulate(const CommandLine& commandLine, BootOptions boot) {
  const SimulationOptions options{commandLine.simulate,
                                  commandLine.seedGiven ? commandLine.seed : 0, commandLine.skill,
                                  commandLine.jobs};
  boot.frontEnd.headless = true;
  boot.fixedFrameStep = 1.0 / 60.0;
  if (boot.scene.empty()) boot.scene = "Game";
  std::string error;
  const auto games = RunSimulation(boot, options, error);
  if (!games) return Fail(1, error);
  std::fputs(SimulationTable(*games, options).c_str(), stdout);
  if (!commandLine.simulateReport.empty() &&
      !WriteSimulationReport(*games, options, commandLine.simulateReport, error)) {
    return Fail(1, error);
  }
  return 0;
}

int Run(int argc, char** argv) {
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

  std::string error;
  std::optional<ReplayPlayer> player;
  if (!commandLine.replay.empty()) {
    auto replay = LoadReplay(commandLine.replay, SHELLGAME_VERSION, error);
    if (!replay) return Fail(1, error);
    commandLine.seed = replay->head.seed;
    commandLine.seedGiven = true;
    commandLine.scene = replay->head.scene;
    commandLine.window = replay->head.window;
    commandLine.frames = replay->end.frames;
    player.emplace(std::move(*replay));
  }
  const auto folders = GameFolders::Find(error);
  if (!folders) return Fail(1, error);
  BootOptions boot;
  try {
    boot.settings = engine::Settings::FromFile(folders->config / "settings.json");
    if (!commandLine.settingsFile.empty()) {
      boot.settings.Overlay(engine::Settings::FromFile(commandLine.settingsFile));
    }
  } catch (const engine::DataError& failure) {
    return Fail(1, failure.what());
  }
  const engine::Settings& settings = boot.settings;
  boot.dataFolder = commandLine.dataDir;
  // Outlives the engine, which may write into it until it is destroyed.
  std::optional<ScratchDataFolder> scratch;
  if ((commandLine.autoplay || player) && boot.dataFolder.empty()) {
    try {
      boot.dataFolder = scratch.emplace().path();
    } catch (const std::system_error& failure) {
      return Fail(1, failure.what());
    }
  }
  if (boot.dataFolder.empty()) boot.dataFolder = settings.GetString("dataFolder");
  if (boot.dataFolder.empty()) boot.dataFolder = engine::Application::DefaultDataFolder();
  // Held until the program ends, so a second one on the same folder cannot write over its data.
  // The simulation's workers play in scratch folders of their own and leave this one alone.
  std::unique_ptr<engine::DataFolderLock> folderLock;
  if (commandLine.simulate == 0) {
    folderLock = engine::DataFolderLock::Acquire(boot.dataFolder, error);
    if (!folderLock) return Fail(1, error);
  }
  boot.assetRoot = folders->assets;
  boot.seed = commandLine.seedGiven ? commandLine.seed : std::random_device{}();
  const std::optional<DailyDate> daily = DailyDate::Parse(commandLine.daily);
  if (daily) boot.seed = daily->Seed();
  const bool dailyRun = player ? player->replay().head.daily : daily.has_value();
  // --daily's day, or a replay's head day, is played by every press of the Daily control (a
  // replay's own lines name each press's day); else each press plays the UTC day it is made on.
  const std::string day =
      player ? player->replay().head.day : daily.value_or(DailyDate::TodayUtc()).Text();
  if (player || daily) boot.settings.Set(kDailyDaySetting, day);
  // Every game is recorded, so that its end popup can save it as a replay: frames are exactly
  // 1/60 s each, windowed too, and the same inputs on the same frames give the same game.
  boot.fixedFrameStep = kReplayFrameStep;
  boot.frontEnd.headless = commandLine.headless;
  boot.frontEnd.composeEveryFrame = commandLine.composeEveryFrame;
  boot.frontEnd.renderer = commandLine.renderer.empty() ? settings.GetString("renderer", "software")
                                                        : commandLine.renderer;
  boot.frontEnd.safeArea = commandLine.safeArea;
  if (commandLine.window) {
    boot.frontEnd.width = commandLine.window->x;
    boot.frontEnd.height = commandLine.window->y;
    boot.frontEnd.growToDisplay = false;
  }
  // Taps are replayed in the recorded window's pixels, so a replay's window is exactly that size.
  if (player) boot.frontEnd.fitToDisplay = false;
  boot.scene = commandLine.scene;
  if (commandLine.simulate > 0) return Simulate(commandLine, boot);
  // Outlives the engine, whose input and replay saver refer to it.
  ReplayRecorder recorder;
  const auto world = Boot(boot, error);
  if (!world) return error.empty() ? 1 : Fail(1, error);  // empty: the scene manager logged why
  engine::Engine& engine = world->engine();

  // The screen as the window was fitted to the display: the pixels taps come in.
  const engine::Screen& screen = engine.screen();
  const ReplayHead head{
      SHELLGAME_VERSION, boot.seed, FirstScene(boot), {screen.width, screen.height}, day, dailyRun};
  if (!recorder.Start(head, engine, commandLine.record, error)) return Fail(1, error);
  InstallReplaySaver(engine, recorder, boot.dataFolder);
  InstallReplayCalendar(engine, &recorder, player ? &*player : nullptr);

  std::optional<Autoplay> bot;
  if (commandLine.autoplay) bot.emplace(engine, commandLine.turns, boot.seed, std::cout);
  // An autoplay run lasts until its turns are played, unless --frames cuts it short.
  const int defaultFrames = commandLine.headless && !bot ? CommandLine::kHeadlessFrames : -1;
  const int frames = commandLine.frames.value_or(defaultFrames);
  int frame = 0;
  // The first game of a --daily run is that day's challenge, kept as such once its scene is in.
  bool dailyMarked = !dailyRun;
  for (; (frames < 0 || frame < frames) && !engine.quitRequested; ++frame) {
    if (!dailyMarked && TrickeryManager::IsLive()) {
      TrickeryManager::Instance()->dailyDay = day;
      dailyMarked = true;
    }
    if (bot) {
      if (bot->done()) break;
      bot->BeforeFrame();
    }
    recorder.BeforeFrame(frame);
    if (player) player->BeforeFrame(frame, engine);
    world->Frame();
  }
  recorder.Finish(engine, frame);

  if (bot && bot->foundNoGame()) {
    return Fail(1, "--autoplay found no game to play in the scene '" + FirstScene(boot) + "'");
  }
  if (bot) bot->Summary();
  if (!commandLine.screenshot.empty() &&
      !world->frontEnd().SaveScreenshot(commandLine.screenshot)) {
    return 1;  // the front end logged why
  }
  if (player) {
    const EndState end = EndState::Of(engine);
    const ReplayEnd& recorded = player->replay().end;
    const bool same = end.score == recorded.score && end.digest == recorded.digest;
    std::printf("replay score %d digest %s %s\n", end.score, end.digest.c_str(),
                same ? "(as recorded)" : "(RECORDED DIFFERENTLY)");
    if (!same) return 1;
  }
  if (commandLine.dumpScene) {
    std::cout << engine::DumpScene(engine.scenes().activeScene()).dump(2) << "\n";
  }
  return 0;
}

}  // namespace

// Whatever goes wrong ends in one line and exit code 1, never in std::terminate.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    return Fail(1, error.what());
  }
}
