#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

// What the program was asked to do. Parse answers an error text for an unknown flag or a bad
// value, which the program prints on one line before exiting with code 2.
struct CommandLine {
  bool headless = false;
  bool composeEveryFrame = false;  // headless: compose each frame's picture as a window does
  std::optional<int> frames;       // none: until the window closes (headless: kHeadlessFrames)
  std::uint32_t seed = 0;
  bool seedGiven = false;
  std::string scene;  // empty: the settings' "firstScene"
  std::string settingsFile;
  std::string dataDir;
  std::string renderer;               // empty: the settings' "renderer"
  std::optional<glm::ivec2> window;   // none: 720x1280
  std::optional<glm::vec4> safeArea;  // inside the window
  std::string screenshot;
  bool dumpScene = false;
  bool autoplay = false;
  int turns = kAutoplayTurns;  // turns the autoplay bot plays (--turns needs --autoplay)
  std::string daily;           // "YYYY-MM-DD": that day's challenge seeds the game (not --seed)
  std::string record;          // a replay of this run is written here (frames then last 1/60 s)
  std::string replay;          // a replay to play back; it names the seed, scene and window
  int simulate = 0;            // games the balancing simulation plays; 0: no simulation
  double skill = 0.8;          // the simulation bot's chance of a right pick
  int jobs = 1;                // the simulation's worker processes
  std::string simulateReport;  // a PNG of the simulation's histograms
  bool version = false;
  bool help = false;

  static constexpr int kHeadlessFrames = 300;
  static constexpr int kAutoplayTurns = 100;
  static std::optional<std::string> Parse(const std::vector<std::string>& args, CommandLine& out);
  static const char* Usage();
};
