#pragma once

#include <string>

// The application's store identities that are not its package name.
struct GameDefine {
  // The App Store identifier (setting "GameDefine.iosAppID"); empty while none is configured.
  static std::string iosAppID();
};
