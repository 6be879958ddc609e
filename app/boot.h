#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/settings.h"
#include "engine/core/engine.h"
#include "engine/render/front_end.h"

// What a start of the game needs: where its files are, the publisher's settings, the player's
// data folder, the seed and the front end. The program, the tests and the benchmarks all start
// through Boot, so the order of the start is written once (see boot.cpp).
struct BootOptions {
  BootOptions() { frontEnd.headless = true; }

  std::filesystem::path assetRoot = "assets";
  engine::Settings settings;
  std::filesystem::path dataFolder;
  std::uint32_t seed = 0;
  // Seconds per frame of the engine's own manual clock; 0 reads the steady clock (a window).
  double fixedFrameStep = 1.0 / 60.0;
  engine::FrontEndOptions frontEnd;  // headless unless told otherwise
  // The scene opened last; empty: the settings' "firstScene".
  std::string scene;
  // Called once the application and audio are in and before the UI: where tests put scripted
  // ads and game services, whose systems step before the UI's.
  std::function<void(engine::Engine&)> installBackends;
};

// A started game: the engine with every system in, the front end, and the first scene open.
class World {
 public:
  World(std::unique_ptr<engine::Engine> engine, std::unique_ptr<engine::FrontEnd> frontEnd);
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::FrontEnd& frontEnd() { return *frontEnd_; }
  // One frame: platform events in, the engine's step, then pacing (none headless).
  void Frame();

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::FrontEnd> frontEnd_;  // destroyed before the engine it draws
};

// The world, or none with `error` saying why: a data asset that does not load, no window, or a
// scene that does not load (then `error` is empty: the scene manager has logged why).
std::unique_ptr<World> Boot(const BootOptions& options, std::string& error);

// The name of the scene a boot with these options opens.
std::string FirstScene(const BootOptions& options);
