/*
 * Forwards the running game's queries and commands to the current TrickeryManager, so callers need
 * not include its header. The manager is looked up on each call and nothing is cached; one must
 * exist whenever these are called.
 */
#include "game/turn/running_game.h"

#include "game/trickery/trickery_manager.h"
#include "services/ads/interstitial_ad_component.h"

namespace running_game {

int Score() {
  return TrickeryManager::Instance()->score;
}

int BestScore() {
  return TrickeryManager::Instance()->maxScore();
}

bool BeatBest() {
  return TrickeryManager::Instance()->beatBest;
}

bool BeatDailyBest() {
  return TrickeryManager::Instance()->beatDailyBest;
}

bool IsShuffling() {
  return TrickeryManager::Instance()->State() == TrickeryManager::state::Shuffle;
}

std::string DailyDay() {
  return TrickeryManager::Instance()->dailyDay;
}

bool IsContinueUsed() {
  return TrickeryManager::Instance()->isContinue;
}

void UseContinue() {
  TrickeryManager* game = TrickeryManager::Instance();
  // Marked before the ad is shown and whether or not there is one, so IsContinueUsed is true from
  // here on.
  game->isContinue = true;
  if (game->ad) game->ad->Show();
}

void ResetGame() {
  TrickeryManager::Instance()->ResetGame();
}

void GetItem(ItemTypeEnum item, int score) {
  TrickeryManager::Instance()->GetItem(item, score);
}

void OnClickItem(OwnItemUI* item) {
  TrickeryManager::Instance()->OnClickItem(item);
}

}  // namespace running_game
