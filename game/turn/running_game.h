#pragma once

#include <string>

enum class ItemTypeEnum : int;
class OwnItemUI;

// What the game's parts (the item cards and icons, the score screens, the camera) ask of the
// running game, and nothing more. Each call goes to TrickeryManager::Instance() when it is made;
// the definitions live with the turn manager, so these parts need only this header.
namespace running_game {

int Score();      // the score of the game in progress
int BestScore();  // the stored best score (TrickeryManager::maxScore)
// The game in progress beat the best stored before it: all time, and its day's (daily games).
bool BeatBest();
bool BeatDailyBest();
bool IsShuffling();  // the turn is in its Shuffle state
// The day ("YYYY-MM-DD") of the daily challenge the game in progress plays; empty: a free game.
std::string DailyDay();
bool IsContinueUsed();
// Spends this game's one continue and shows the interstitial, if the game has one.
void UseContinue();
void ResetGame();
void GetItem(ItemTypeEnum item, int score);
void OnClickItem(OwnItemUI* item);

}  // namespace running_game
