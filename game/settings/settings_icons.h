#pragma once

#include <vector>

#include "game/icons/glyph_tile.h"

// The settings icons, painted in code as 96-pixel tiles with a white glyph: "sprites/settings/
// sfx_on" (a speaker with sound waves), "sfx_off" (a speaker with a cross), "bgm_on" (a pair of
// notes), "bgm_off" (the notes struck through) and "gear" (the top bar's settings button), each
// with its texture under "textures/settings/<name>". The settings popup's template names them,
// so they are added before the data assets load (see game/icons/game_icons.h).
std::vector<glyph::Icon> SettingsIcons();
