/*
 * Reads the identifier afresh from the settings at each call.
 */
#include "services/review/game_define.h"

#include "services/settings_value.h"

std::string GameDefine::iosAppID() {
  return ReadSetting("GameDefine.iosAppID");
}
