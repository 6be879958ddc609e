#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/data/enum_names.h"
#include "engine/ui/text.h"
#include "framework/singleton/mono_singleton.h"
#include "game/camera/camera_assistant.h"
#include "game/items/item_base.h"
#include "game/items/item_take_effects.h"
#include "game/items/item_type_enum.h"
#include "game/items/items_ui.h"
#include "game/items/own_item_ui.h"
#include "game/items/select_item_ui.h"
#include "game/items/speech_bubble.h"
#include "game/score/score_ui.h"

class InterstitialAdComponent;

// Runs the shell game: the turn parameters, the score, the state of the turn and the scene's
// cups, balls and game UI. The scene singleton of the game scene, reached through Instance().
//
// One turn is one routine (GameStart): the balls drop into random cups, the cups trade places
// in animated pairwise swaps, the player taps the cup hiding the ball the label names, and the
// answer is revealed. All waits are game seconds. World coordinates: the cups stand in a row
// along x at y = 0, z = 0; a lifted cup stands at y = 0.2; a ball waits 1 unit towards -z of its
// cup and the found ball ends at (0, 0, -1).
//
// Sections: state and turn (trickery_manager.cpp); layout, swaps and animations
// (trickery_animations.cpp); the item offer, item effects and the speech bubble
// (trickery_items.cpp).
class TrickeryManager : public MonoSingleton<TrickeryManager> {
  ENGINE_TYPE(TrickeryManager)

 public:
  // Values do not follow the order of a turn: Wait, Next, Shuffle, Guess, Open, then Item
  // (right pick) or Wait (wrong pick).
  enum class state : int { Wait = 0, Shuffle = 1, Next = 2, Guess = 3, Open = 4, Item = 5 };

  // The item definitions by kind; one entry for each of the six kinds.
  using DataDictionary = std::map<ItemTypeEnum, engine::Ref<ItemBase>>;

  // An ordered pair of distinct cup indices a swap may use.
  using SwapPair = glm::ivec2;

  int answerCup = 0;   // index into cups of the cup that received the answer ball this turn
  int answerBall = 0;  // index into ball of the ball to find this turn
  int select = 0;      // index into cups of the picked cup

 private:
  state _state = state::Wait;  // backing field of State

 public:
  // Made on demand only with a warning: its cups, balls and UI come from the game scene.
  static constexpr bool sceneBound = true;

  // The starting parameters: the defaults of the fields below, and what ResetGame restores.
  static constexpr int kStartScore = 0;
  static constexpr int kStartShakeStrength = 0;
  static constexpr int kStartCupCount = 3;
  static constexpr int kStartBallCount = 1;
  static constexpr int kStartShuffleCount = 10;
  static constexpr float kStartSpeed = 1.f;
  // The most cups and balls the item offer leads to; the scene holds at least this many.
  static constexpr int kMostCups = 5;
  static constexpr int kMostBalls = 5;

  static constexpr float swapDuration = 0.5f;      // seconds of one swap at speed 1
  static constexpr float defaultCupLength = 1.2f;  // row width for three cups, world units
  static constexpr float addCupLength = 0.1f;      // row width added per cup beyond three

  int score = kStartScore;
  int shakeStrength = kStartShakeStrength;  // camera shake degrees during the shuffle; 0: none
  int cupCount = kStartCupCount;            // cups in play, 3 to kMostCups
  int ballCount = kStartBallCount;          // balls dropped per turn, 1 to kMostBalls
  int shuffleCount = kStartShuffleCount;    // swaps per turn
  float speed = kStartSpeed;                // one swap takes swapDuration / speed seconds
  bool isContinue = false;                  // this game's one continue is used
  int turnsPlayed = 0;  // turns started in this game, for its line in the history
  // This game beat the best stored before it (the day's best, for a daily game; a day without
  // one counts as 0) at one of its ends; kept over a continue, cleared by ResetGame.
  bool beatBest = false;
  bool beatDailyBest = false;
  // The day ("YYYY-MM-DD") whose daily challenge this game plays; empty: a free game.
  std::string dailyDay;

  std::vector<engine::Ref<engine::SceneObject>> ball;  // ball i has colour i; at least 5
  std::vector<engine::Ref<engine::SceneObject>> cups;  // each with a child tap target; at least 5
  engine::Ref<CameraAssistant> camAssistant;           // its camera casts the tap ray
  engine::Ref<InterstitialAdComponent> ad;  // the continue's ad and the Advertisement item
  std::vector<SwapPair> swapList;           // built by SetSwapList
  std::vector<engine::Ref<engine::SceneObject>> WaitUIs;  // shown only in Wait
  std::vector<engine::Ref<engine::SceneObject>> ItemUIs;  // shown only in Item
  DataDictionary datas;                                   // the item definitions
  engine::Ref<SpeechBubble> speechBubble;                 // explains an owned item
  engine::Ref<ScoreUI> scoreUI;                           // the game screen's score label
  std::vector<engine::Ref<SelectItemUI>> selectItems;     // the offer cards; at least 3
  engine::Ref<ItemsUI> itemUI;                            // the owned-items bar
  engine::Ref<engine::Text> descText;        // names the ball to find, shown only in Guess
  engine::Ref<ItemTakeEffects> takeEffects;  // what a taken card shows; none: nothing

  // ---- State and turn ----

  state State() const { return _state; }
  // The State setter: stores the value, then runs OnStateChange (also for the same value).
  void SetState(state value);
  // The best score: "maxScore" of the obscured preference store, default 0, read every time.
  int maxScore() const;

  // Starts the turn routine when the state is Wait; otherwise nothing. Bound to the start
  // control in the scene. A scene that lacks the cups or balls cupCount and ballCount need
  // gets one warning line per press instead of a turn.
  void OnClickGameStart();
  // Starts the day's challenge (DailyChallengeDay) when the game is fresh: the engine's random
  // source is seeded from the day, so the cups, balls and swaps are the day's, then the turn
  // starts as OnClickGameStart's. Bound to the Daily control; otherwise nothing.
  void OnClickDailyStart();
  // In Wait with no turn played yet: a new game can start, free or daily.
  bool GameIsFresh() const { return _state == state::Wait && turnsPlayed == 0; }
  // One turn (see the class comment). Started by OnClickGameStart.
  engine::Routine GameStart();
  // The pick by cup index: in Guess, select = idx and State Open; otherwise nothing.
  void OnSelect(int idx);
  // The reaction to a state change, in order: wait UI, item UI, the camera shake (Shuffle),
  // the label's text (Guess), the label's visibility, the cup layout (Wait).
  void OnStateChange();
  // "Find the " + the colour text of answerBall (with its symbol while the colour-blind marks
  // are on: MarkedColourText) + " ball!" into descText.
  void InitDescText();
  // Stores score under "maxScore" when it beats the stored best (noting beatBest and
  // beatDailyBest), keeps the game in the history
  // (a continued game's line is rewritten) and a daily game's score as its day's, then opens the
  // end popup (popClear) and fills it.
  void GameOver();
  // Restores the starting parameters and score (the label shows 0), makes the next game a free
  // one, empties the owned-items bar and hides the speech bubble; changes neither State nor the
  // cups' layout.
  void ResetGame();

  // The colour text of a ball index: "<color=red>RED</color>" for 0 and any unknown value,
  // then green, blue, yellow and white for 1 to 4.
  static std::string ColourText(int ballIndex);

  // ---- Items ----

  // Fills the three offer cards with three different kinds drawn from the candidates: all
  // kinds but BallCount when ballCount > 4, CupCount when cupCount > 4 and Advertisement when no
  // interstitial is loaded.
  void InitSelectItem();
  // Takes an item: skill_acquired, the points, the kind's effect, an icon in the bar, the score
  // label, the take's effects (for the eye only), then State Wait.
  void GetItem(ItemTypeEnum item, int score);
  // Toggles the speech bubble for an owned-item icon: a second tap on the same icon closes it.
  void OnClickItem(OwnItemUI* item);
  // popup_open, then the bubble loses its target and is hidden.
  void OnDeSelectItem();

  // ---- Layout, swaps and animations ----

  // Every ordered pair of distinct indices in [0, cupCount): (0,1), (1,0), (0,2), (2,0), ...
  void SetSwapList();
  // A uniform random cup index in [0, cupCount), from the engine's seeded random.
  int RandomCupIdx();
  // The cups of one uniformly drawn entry of swapList, in the entry's order.
  std::pair<engine::SceneObject*, engine::SceneObject*> GetRandomSwapObj();
  // Puts cup c at (s * c - a / 2, 0, 0) for c < cupCount, with a = defaultCupLength +
  // addCupLength * max(cupCount - 3, 0) and s = a / (cupCount - 1); deactivates the rest.
  void InitCupPosition();
  // The waiting point of cup idx: its world position with 1 subtracted from z.
  glm::vec3 GetBallPosition(int idx) const;

  // Drops ball ballIdx into cup cupIdx: to the cup's waiting point over `delay`, into the cup
  // while the cup lifts over `duration`, the cup down over `duration`, the ball hidden.
  engine::Routine BallAnimation(int ballIdx, int cupIdx, float delay, float duration);
  // A and B trade places along curved paths (A on the +z side) over `duration` seconds.
  engine::Routine Swap(engine::SceneObject* A, engine::SceneObject* B, float duration);
  // Moves obj to pos along a Catmull-Rom path bulging 0.75 to +z (isForth) or -z.
  engine::Routine Move(engine::SceneObject* obj, glm::vec3 pos, float duration, bool isForth);
  // The reveal: lifts and lowers the picked cup when it is not the answer, then lifts the
  // answer cup and brings the answer ball out to (0, 0, -1); GameOver at the end of a wrong
  // pick. Each cup step tweens over `duration` and waits `duration` + `delay`.
  engine::Routine OpenAnswerAnimation(int selected, int answer, float duration, float delay);

 private:
  // Whether cups and ball hold the first cupCount and ballCount objects; warns when not.
  bool SceneHoldsTheTurn() const;

 protected:
  // The pick by tap: in Guess, a press this frame casts a ray from the camera assistant's
  // camera; a hit on a child of a cup picks that cup.
  void OnFrame() override;
};

ENGINE_ENUM_NAMES(TrickeryManager::state, {TrickeryManager::state::Wait, "Wait"},
                  {TrickeryManager::state::Shuffle, "Shuffle"},
                  {TrickeryManager::state::Next, "Next"}, {TrickeryManager::state::Guess, "Guess"},
                  {TrickeryManager::state::Open, "Open"}, {TrickeryManager::state::Item, "Item"});
