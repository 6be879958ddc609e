/*
 * Plays the game by simulated taps, making at most one decision a frame. BeforeFrame lets a
 * cooldown run out, then looks at the interstitial, the top popup and the game's state in that
 * order, stopping at the first that claims the frame. A turn spans many frames: the Guess state
 * notes its facts in turn_ and sets turnOpen_, and a later look at an EndPopup or the Wait state
 * closes it through FinishTurn.
 */
#include "app/autoplay.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/popup/popup_manager.h"
#include "game/score/end_popup.h"
#include "game/trickery/button_game_start.h"
#include "game/trickery/trickery_manager.h"
#include "sdk/ads/local_ads.h"

namespace {

using State = TrickeryManager::state;

// Moments of "thought": once the label names the ball, and once the cards are shown.
constexpr int kPickDelayFrames = 6;
constexpr int kCardDelayFrames = 30;

// The behaviour `cached` holds, else the first live one of type T in the loaded scenes (kept
// in `cached`, since searching the scenes every frame would cost more than the rest of a look);
// none creates nothing.
template <class T>
T* Find(engine::Engine& engine, engine::Ref<T>& cached) {
  if (!cached) cached = engine.scenes().FindFirstObjectOfType<T>();
  return cached.Get();
}

}  // namespace

Autoplay::Autoplay(engine::Engine& engine, int turns, std::uint32_t seed, std::ostream& out,
                   double rightChance, TapSink sink)
    : engine_(engine),
      turns_(turns),
      out_(out),
      rightChance_(rightChance),
      sink_(std::move(sink)),
      random_(seed) {}

void Autoplay::Tap(glm::vec2 screen) {
  if (sink_) {
    sink_(screen);
  } else {
    engine_.input().PushTap(screen);
  }
  // Set for a sink too, so both routes keep the same pace.
  cooldown_ = kSettleFrames;
}

void Autoplay::TapObject(const engine::SceneObject& object) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&object.transform());
  // No tap also means no cooldown, so the next frame looks again.
  if (!rect) return;
  const auto corners = rect->GetWorldCorners();
  // Taps the midpoint of corners 0 and 2: (100, 40) and (300, 80) give (200, 60).
  Tap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
}

void Autoplay::BeforeFrame() {
  ++frames_;
  if (done()) return;
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  TrickeryManager* game = Find(engine_, game_);
  if (!game) {
    // Once this reaches kGameWaitFrames, done() holds and the early return above ends the search
    // for good.
    ++framesWithoutGame_;
    return;
  }
  framesWithoutGame_ = 0;

  // An interstitial covers everything and takes every tap until it is closed.
  if (auto* ads = engine_.GetSystem<sdk::LocalAds>(); ads && ads->closeControl()) {
    TapObject(*ads->closeControl());
    return;
  }

  PopupManager* popups = Find(engine_, popups_);
  Popup* top = popups ? popups->GetCurrentPopup() : nullptr;
  if (top != seenPopup_) {
    // A popup that just opened is still growing: its buttons are tapped once it has settled.
    seenPopup_ = top;
    if (top) {
      cooldown_ = kSettleFrames;
      return;
    }
  }
  if (auto* end = dynamic_cast<EndPopup*>(top)) {
    // turnOpen_ keeps later looks at the same popup from counting the turn twice.
    if (turnOpen_) FinishTurn(game->score, game->maxScore());
    // FinishTurn may just have completed the last requested turn, so done() is asked again.
    if (done() || !end->objFail_) return;
    // A game whose continue is used, or a popup without an ad button, falls through to giving up.
    if (!game->isContinue && end->objFail_->adButton) {
      ++continues_;
      TapObject(end->objFail_->adButton->sceneObject());
    } else if (end->objFail_->failButton) {
      ++giveUps_;
      // Told before the tap goes out, so the figures are those of the game being left.
      if (onGameEnd) onGameEnd({game->score, game->turnsPlayed, game->isContinue});
      TapObject(end->objFail_->failButton->sceneObject());
    }
    return;
  }
  if (top) return;

  switch (game->State()) {
    case State::Wait: {
      if (turnOpen_) FinishTurn(game->score, game->maxScore());
      if (done()) return;
      for (const auto& ui : game->WaitUIs) {
        if (!ui) continue;
        if (auto* start = ui->GetComponentInChildren<ButtonGameStart>()) {
          TapObject(start->sceneObject());
          return;
        }
      }
      return;
    }
    case State::Guess: {
      if (turnOpen_) return;
      // The first look only arms the pick: with a delay of 6, the next six frames count down and
      // the seventh picks.
      if (!pickArmed_) {
        pickArmed_ = true;
        cooldown_ = kPickDelayFrames;
        return;
      }
      pickArmed_ = false;
      turn_ = {game->cupCount, game->ballCount, game->shuffleCount, 0, game->speed, false};
      turn_.right = random_.Chance(rightChance_);
      turn_.pick = game->answerCup;
      if (!turn_.right) {
        // A draw at or above the answer moves up by one, so the answer is never hit: with 4 cups
        // and answer 1, draws 0, 1 and 2 become cups 0, 2 and 3.
        turn_.pick = random_.Range(0, game->cupCount - 1);
        if (turn_.pick >= game->answerCup) ++turn_.pick;
      }
      const engine::Camera* camera = game->camAssistant ? game->camAssistant->Cam() : nullptr;
      const engine::SceneObject* cup = game->cups[static_cast<std::size_t>(turn_.pick)].Get();
      // Leaving here keeps turnOpen_ false with pickArmed_ already cleared, so the bot pauses
      // again and makes new draws.
      if (!camera || !cup || cup->children().empty()) return;
      const glm::vec3 target = cup->children().front()->transform().position();
      turnOpen_ = true;
      Tap(glm::vec2(camera->WorldToScreenPoint(target)));
      return;
    }
    case State::Item: {
      if (!pickArmed_) {
        pickArmed_ = true;
        cooldown_ = kCardDelayFrames;
        return;
      }
      pickArmed_ = false;
      const auto& card = game->selectItems[static_cast<std::size_t>(random_.Range(0, 3))];
      // An empty slot gets no tap; the bot re-arms and draws again after another pause.
      if (!card) return;
      if (onCardTaken) onCardTaken(card->item);
      TapObject(card->sceneObject());
      return;
    }
    default:
      return;
  }
}

// Adds one to either rights_ or wrongs_ with each turn, so the two sum to turnsPlayed_. The best
// score is the game's latest value, not a maximum kept here.
void Autoplay::FinishTurn(int score, int best) {
  turnOpen_ = false;
  ++turnsPlayed_;
  (turn_.right ? rights_ : wrongs_)++;
  best_ = best;
  char line[200];
  std::snprintf(
      line, sizeof line, "turn %d cups %d balls %d swaps %d speed %.4f pick %d %s score %d best %d",
      turnsPlayed_, turn_.cups, turn_.balls, turn_.swaps, static_cast<double>(turn_.speed),
      turn_.pick, turn_.right ? "right" : "wrong", score, best);
  out_ << line << "\n";
}

void Autoplay::Summary() const {
  out_ << "summary turns " << turnsPlayed_ << " right " << rights_ << " wrong " << wrongs_
       << " continues " << continues_ << " give-ups " << giveUps_ << " best " << best_ << " frames "
       << frames_ << "\n";
}

ScratchDataFolder::ScratchDataFolder() {
  // mkdtemp makes a new folder under an unguessable name, private to the player: nothing another
  // user prepared under a predictable name can be used.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "shellgame-autoplay-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so afterwards pattern holds the real folder
  // name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(),
                            "cannot make a data folder for the bot under " +
                                std::filesystem::temp_directory_path().string());
  }
  path_ = pattern;
}

ScratchDataFolder::~ScratchDataFolder() {
  // The error_code overload reports a failed removal without throwing; an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
