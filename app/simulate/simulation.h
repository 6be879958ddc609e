#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/boot.h"
#include "game/items/item_type_enum.h"

// One whole game the bot played, from the first turn to the give-up.
struct SimulatedGame {
  int score = 0;
  int turns = 0;
  bool continued = false;                      // the game's one continue was used
  std::array<int, kItemTypeCount> items = {};  // cards taken, by ItemTypeEnum value
};

struct SimulationOptions {
  int games = 1000;
  std::uint32_t seed = 0;
  double skill = 0.8;  // the bot's chance of a right pick
  int jobs = 1;        // worker processes; each plays its share in a world of its own
};

// Plays `count` whole games one after the other in one world booted with `boot` (its scene
// should hold the game), the bot picking right with `skill`. None with `error` when the world
// does not boot or the bot stops finishing games.
std::optional<std::vector<SimulatedGame>> PlayGames(const BootOptions& boot, int count,
                                                    double skill, std::string& error);

// Shares the games among `options.jobs` forked workers (worker i plays in a world seeded from
// the seed and i, in a fresh data folder) and gathers their games in worker order, so a seed and
// options give the same games on every run. Call before anything else has started: the workers fork
// this process.
std::optional<std::vector<SimulatedGame>> RunSimulation(const BootOptions& boot,
                                                        const SimulationOptions& options,
                                                        std::string& error);

// The seed of worker `worker` for a run seeded with `seed`.
std::uint32_t WorkerSeed(std::uint32_t seed, int worker);
