#pragma once

#include <vector>

#include "game/icons/glyph_tile.h"

// The item icons, painted in code: a tinted rounded tile with a white glyph, 96 pixels square,
// kept as "sprites/items/<kind>" (speed, camera_shake, cup_count, shuffle_count, advertisement,
// ball_count), each with its texture under "textures/items/<kind>". The item definitions name
// them, so they are added before the data assets load (see game/icons/game_icons.h).
std::vector<glyph::Icon> ItemIcons();
