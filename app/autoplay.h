#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/items/item_type_enum.h"

class Popup;
class PopupManager;
class TrickeryManager;

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

// A bot that plays the game scene through the real input path: before each frame it looks at
// the game and pushes at most one tap at the screen position of a cup's tap target, an offer
// card or a button. It presses start, picks the right cup with `rightChance` (else another cup
// in play), takes a random card, closes interstitials, continues once per game and then gives
// up. Each finished turn prints one line; Summary prints the totals. Its own choices come from
// its own random source seeded with `seed`, so a seed gives the same run every time.
class Autoplay {
 public:
  static constexpr double kRightChance = 0.8;
  static constexpr int kSettleFrames = 20;  // frames after a tap, for popups and fades to settle
  // Frames the bot waits for a game to appear (a start-up scene may switch to it) before it
  // stops: 10 s at 60 frames a second.
  static constexpr int kGameWaitFrames = 600;

  // Where a tap goes: none pushes it into the engine's input, a sink hands it on instead.
  using TapSink = std::function<void(glm::vec2 screen)>;

  Autoplay(engine::Engine& engine, int turns, std::uint32_t seed, std::ostream& out,
           double rightChance = kRightChance, TapSink sink = {});

  // What the bot saw of a game it gave up: the final score, its turns, whether the continue
  // was used.
  struct GameEnd {
    int score = 0;
    int turns = 0;
    bool continued = false;
  };
  // Called as the bot taps give-up, and as it taps an offer card with the card's kind; none:
  // nothing is told.
  std::function<void(const GameEnd&)> onGameEnd;
  std::function<void(ItemTypeEnum)> onCardTaken;

  // Pushes this frame's tap, if any; call right before the engine's step.
  void BeforeFrame();
  // Done when its turns are played, or when no game came up within kGameWaitFrames.
  bool done() const { return turnsPlayed_ >= turns_ || foundNoGame(); }
  bool foundNoGame() const { return framesWithoutGame_ >= kGameWaitFrames; }
  int turnsPlayed() const { return turnsPlayed_; }
  // "summary turns T right R wrong W continues C give-ups G best B frames F".
  void Summary() const;

 private:
  struct TurnFacts {
    int cups = 0, balls = 0, swaps = 0, pick = 0;
    float speed = 1.f;
    bool right = false;
  };

  void Tap(glm::vec2 screen);
  void TapObject(const engine::SceneObject& object);
  void FinishTurn(int score, int best);

  engine::Engine& engine_;
  engine::Ref<TrickeryManager> game_;
  engine::Ref<PopupManager> popups_;
  int turns_;
  std::ostream& out_;
  double rightChance_;
  TapSink sink_;
  engine::Random random_;
  int cooldown_ = 0;
  bool pickArmed_ = false;            // the pick waits its moment of thought
  const Popup* seenPopup_ = nullptr;  // the top popup as of the last look
  bool turnOpen_ = false;             // a pick was made and its line is not printed yet
  TurnFacts turn_;
  int turnsPlayed_ = 0, rights_ = 0, wrongs_ = 0, continues_ = 0, giveUps_ = 0, best_ = 0;
  long frames_ = 0;
  int framesWithoutGame_ = 0;  // in a row, until a game is found
};

// A fresh data folder of its own for a bot's run, so it starts from no stored best score and
// leaves the player's data alone: made empty and private (mkdtemp) under the temporary folder,
// removed when destroyed. Raises std::system_error when it cannot be made.
class ScratchDataFolder {
 public:
  ScratchDataFolder();
  ~ScratchDataFolder();
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
