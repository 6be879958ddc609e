#pragma once

#include <string>
#include <string_view>

#include "sdk/game_services/saved_game.h"

// Texts are UTF-8 throughout the program. Encoding gives a text's bytes; decoding gives the
// text those bytes spell, with every ill-formed sequence (a stray or missing continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF) replaced by U+FFFD, one per
// maximal ill-formed part, so the result is always well-formed.
sdk::SavedGameBytes EncodeUtf8(std::string_view text);
std::string DecodeUtf8(const sdk::SavedGameBytes& bytes);
