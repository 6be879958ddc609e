#pragma once

// The player's sound switches, kept in the obscured preference store (bool, default true).
inline constexpr const char* kSfxSwitchKey = "SFX";  // sound effects on
inline constexpr const char* kBgmSwitchKey = "BGM";  // music on

// Hands the stored switches to the sound manager (SetSFXOn, SetBGMOn), so a choice made in an
// earlier run holds from the start, before any music plays.
void ApplyStoredSoundSwitches();
