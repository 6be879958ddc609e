/*
 * Runs a shell-game turn as one coroutine guided by a small state machine. A start click launches
 * GameStart, which drops the balls, awaits the swaps and then idles in Guess until OnSelect or a
 * tap read by OnFrame stores the pick and sets Open. State changes go through SetState, whose
 * reaction switches the UI, starts the camera shake and lays out the cups. A right pick leads to
 * the item offer, a wrong one back to Wait. Items raise the turn parameters between turns,
 * GameOver stores the results and ResetGame restores the starting values.
 */
#include "game/trickery/trickery_manager.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/field_table.h"
#include "engine/render/physics.h"
#include "engine/ui/ui_system.h"
#include "framework/popup/popup_manager.h"
#include "game/balls/ball_marks.h"
#include "game/daily/daily_start.h"
#include "game/score/end_popup.h"
#include "presentation/sound/sound_manager.h"
#include "services/ads/interstitial_ad_component.h"
#include "services/game_services/daily_scores.h"
#include "services/game_services/game_history.h"

namespace {

constexpr const char* kMaxScoreKey = "maxScore";

// The turn's timings, game seconds: a ball's drop into its cup (the move to the cup, then each of
// the cup's lift and lowering), each cup step of the reveal and the pause after it, and the wait
// before the turn's outcome.
constexpr float kDropMoveSeconds = 0.5f;
constexpr float kDropLiftSeconds = 0.5f;
constexpr float kRevealStepSeconds = 0.5f;
constexpr float kRevealPauseSeconds = 0.2f;
constexpr double kOutcomeWaitSeconds = 0.5;

}  // namespace

// Fields not registered here, such as turnsPlayed, dailyDay and beatBest, begin with their
// defaults from the class.
ENGINE_DEFINE_TYPE(TrickeryManager, MonoSingleton<TrickeryManager>) {
  fields.Field("score", &TrickeryManager::score)
      .Field("shakeStrength", &TrickeryManager::shakeStrength)
      .Field("cupCount", &TrickeryManager::cupCount)
      .Field("ballCount", &TrickeryManager::ballCount)
      .Field("shuffleCount", &TrickeryManager::shuffleCount)
      .Field("speed", &TrickeryManager::speed)
      .Field("isContinue", &TrickeryManager::isContinue)
      .Field("ball", &TrickeryManager::ball)
      .Field("cups", &TrickeryManager::cups)
      .Field("camAssistant", &TrickeryManager::camAssistant)
      .Field("ad", &TrickeryManager::ad)
      .Field("WaitUIs", &TrickeryManager::WaitUIs)
      .Field("ItemUIs", &TrickeryManager::ItemUIs)
      .Field("datas", &TrickeryManager::datas)
      .Field("speechBubble", &TrickeryManager::speechBubble)
      .Field("scoreUI", &TrickeryManager::scoreUI)
      .Field("selectItems", &TrickeryManager::selectItems)
      .Field("itemUI", &TrickeryManager::itemUI)
      .Field("descText", &TrickeryManager::descText)
      .Field("takeEffects", &TrickeryManager::takeEffects);
}

void TrickeryManager::SetState(state value) {
  // Stored first, because OnStateChange reads _state and is not told the previous value.
  _state = value;
  OnStateChange();
}

int TrickeryManager::maxScore() const {
  return engine::Application::Get().prefs().GetInt(kMaxScoreKey, 0);
}

void TrickeryManager::OnClickGameStart() {
  // The state is tested first, so a press during a turn logs no warning. GameStart leaves Wait
  // before its first co_await, which makes later presses fail this test.
  if (_state == state::Wait && SceneHoldsTheTurn()) StartRoutine(GameStart());
}

void TrickeryManager::OnClickDailyStart() {
  if (!GameIsFresh() || !SceneHoldsTheTurn()) return;
  const DailyDate day = DailyChallengeDay();
  dailyDay = day.Text();
  // Seeded before the routine starts, since its first draws already belong to the day. Later turns
  // of the same game start through OnClickGameStart and continue this sequence without a new seed.
  engine::Engine::Get().random().Seed(day.Seed());
  StartRoutine(GameStart());
}

// Only the leading entries count, because a turn addresses cups and balls by index. With cupCount
// 3 and cups holding A, null, C, D, two are found and the turn is refused, although three objects
// exist.
bool TrickeryManager::SceneHoldsTheTurn() const {
  // How many of the first `count` entries are there.
  const auto present = [](const std::vector<engine::Ref<engine::SceneObject>>& objects, int count) {
    int found = 0;
    for (int i = 0; i < count && i < static_cast<int>(objects.size()); ++i)
      found += objects[i] ? 1 : 0;
    return found;
  };
  const int cupsFound = present(cups, cupCount);
  const int ballsFound = present(ball, ballCount);
  if (cupsFound == cupCount && ballsFound == ballCount) return true;
  engine::LogWarning("TrickeryManager: the turn does not start: it needs " +
                     std::to_string(cupCount) + " cups and " + std::to_string(ballCount) +
                     " balls, the scene has " + std::to_string(cupsFound) + " and " +
                     std::to_string(ballsFound));
  return false;
}

engine::Routine TrickeryManager::GameStart() {
  ++turnsPlayed;
  SoundManager::Instance()->PlaySFX(E_SFX::popup_open);
  // The pairs depend on cupCount, which an item may have raised since the last turn: 3 cups give 6
  // ordered pairs, 4 give 12.
  SetSwapList();
  SetState(state::Next);
  InitCupPosition();
  // Goes through the whole list, not just ballCount entries, so a ball shown by an earlier turn
  // cannot stay visible.
  for (const auto& each : ball) {
    if (each) each->SetActive(false);
  }
  answerBall = engine::Engine::Get().random().Range(0, ballCount);
  for (int i = 0; i < ballCount; ++i) {
    // Each ball draws its cup independently, so two balls may share one. answerCup follows only
    // the ball that the label will name.
    const int cup = RandomCupIdx();
    if (i == answerBall) answerCup = cup;
    co_await StartRoutine(BallAnimation(i, cup, kDropMoveSeconds, kDropLiftSeconds));
  }

  // Entering Shuffle starts the camera shake once; it runs beside the swaps and does not delay
  // them.
  SetState(state::Shuffle);
  for (int i = 0; i < shuffleCount; ++i) {
    const auto [first, second] = GetRandomSwapObj();
    // Awaiting each swap keeps the next from moving a cup that is still travelling. Ten swaps take
    // 5 seconds at speed 1 and 4 seconds at 1.25. answerCup needs no update, as it names the cup
    // object and not its place in the row.
    co_await StartRoutine(Swap(first, second, swapDuration / speed));
  }

  SetState(state::Guess);
  // The pick (a tap or OnSelect) moves the state on; there is no time limit.
  while (_state != state::Open)
    co_await engine::NextFrame{};

  // The reveal itself calls GameOver for a wrong pick, so the end popup opens before the wait
  // below and the state returns to Wait after it.
  co_await StartRoutine(
      OpenAnswerAnimation(select, answerCup, kRevealStepSeconds, kRevealPauseSeconds));
  co_await engine::WaitSeconds{kOutcomeWaitSeconds};
  if (select == answerCup) {
    // The cards are filled before the Item state shows the UI that offers them.
    InitSelectItem();
    SetState(state::Item);
  } else {
    SetState(state::Wait);
  }
}

void TrickeryManager::OnSelect(int idx) {
  // The first pick sets Open, so a second one in the same turn is ignored.
  if (_state != state::Guess) return;
  select = idx;
  SetState(state::Open);
}

void TrickeryManager::OnFrame() {
  engine::Engine& running = engine::Engine::Get();
  if (_state != state::Guess || !running.input().GetMouseButtonDown(0)) return;
  const engine::Camera* camera = camAssistant ? camAssistant->Cam() : nullptr;
  if (!camera) return;
  // A tap on any UI element belongs to that element, never also to the cup beneath it.
  if (auto* ui = running.GetSystem<engine::UiSystem>();
      ui && !ui->RaycastAll(running.input().pressPosition()).empty()) {
    return;
  }

  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(running.input().pressPosition()), hit)) {
    return;
  }
  // The ray hits a cup's child, so the parent is what gets compared with the cups.
  const engine::SceneObject* parent = hit.sceneObject ? hit.sceneObject->parent() : nullptr;
  if (!parent) return;
  for (std::size_t i = 0; i < cups.size(); ++i) {
    // The state is tested again on each pass because a match changes it, which limits a tap to one
    // pick.
    if (cups[i].Get() == parent && _state == state::Guess) {
      select = static_cast<int>(i);
      SetState(state::Open);
    }
  }
}

void TrickeryManager::OnStateChange() {
  for (const auto& ui : WaitUIs) {
    // Visibility is set anew on every change, whatever the previous state was, so no state needs
    // its own clean-up on leaving.
    if (ui) ui->SetActive(_state == state::Wait);
  }
  for (const auto& ui : ItemUIs) {
    if (ui) ui->SetActive(_state == state::Item);
  }
  if (_state == state::Shuffle && camAssistant) {
    // Started on the camera assistant, so the shake belongs to that object and the turn routine
    // does not wait for it.
    camAssistant->StartRoutine(camAssistant->Shake(shakeStrength));
  }
  // The text is set before the label is shown, so it never appears with the ball of the previous
  // turn.
  if (_state == state::Guess) InitDescText();
  if (descText) descText->sceneObject().SetActive(_state == state::Guess);
  // Puts shuffled cups back in index order and shows any cup that an item has just added.
  if (_state == state::Wait) InitCupPosition();
}

std::string TrickeryManager::ColourText(int ballIndex) {
  // The case numbers are indices into ball, so the order here must match the colours of the
  // scene's balls.
  switch (ballIndex) {
    case 1:
      return "<color=green>GREEN</color>";
    case 2:
      return "<color=blue>BLUE</color>";
    case 3:
      return "<color=yellow>YELLOW</color>";
    case 4:
      return "<color=white>WHITE</color>";
    default:
      return "<color=red>RED</color>";
  }
}

void TrickeryManager::InitDescText() {
  if (descText) descText->text = "Find the " + MarkedColourText(answerBall) + " ball!";
}

void TrickeryManager::GameOver() {
  // A tie is not a new best. The flag is only raised here, never lowered: with 50 stored, an end
  // at 60 sets it and stores 60; if a continued game ends at 60 again, the test fails but the flag
  // stays true.
  if (maxScore() < score) {
    beatBest = true;
    engine::Application::Get().prefs().SetInt(kMaxScoreKey, score);
  }
  GameHistory::Record(score, turnsPlayed, isContinue);
  if (!dailyDay.empty()) {
    // The day's best is read before Record adds this score, otherwise the score would be compared
    // with itself. On a day without a best, a score of 0 beats nothing.
    if (DailyScores::Best(dailyDay).value_or(0) < score) beatDailyBest = true;
    DailyScores::Record(dailyDay, score);
  }
  auto* popup = dynamic_cast<EndPopup*>(PopupManager::Instance()->Open(E_Popup::popClear, nullptr));
  // Filled last, when the stored best, the flags and the history are up to date. The results are
  // kept even if no EndPopup opens.
  if (popup) popup->Init();
}

void TrickeryManager::ResetGame() {
  speed = kStartSpeed;
  score = kStartScore;
  if (scoreUI) scoreUI->Refresh(score);
  if (itemUI) itemUI->Clear();
  isContinue = false;
  // Zero makes GameIsFresh true again in Wait, which allows a daily start.
  turnsPlayed = 0;
  beatBest = false;
  beatDailyBest = false;
  dailyDay.clear();
  shakeStrength = kStartShakeStrength;
  cupCount = kStartCupCount;
  ballCount = kStartBallCount;
  shuffleCount = kStartShuffleCount;
  // Also releases the bubble's target, which may be an icon of the bar emptied above.
  OnDeSelectItem();
}
