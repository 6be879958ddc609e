#pragma once

namespace engine {
class AssetDatabase;
}

// The item icons, painted in code: a tinted rounded tile with a white glyph, 96 pixels square,
// kept as "sprites/items/<kind>" (speed, camera_shake, cup_count, shuffle_count, advertisement,
// ball_count), each with its texture under "textures/items/<kind>". The item definitions name
// them, so they are added before the data assets load. Icons already there stay.
void AddItemIcons(engine::AssetDatabase& assets);
