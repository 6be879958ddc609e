#pragma once

namespace engine {
class AssetDatabase;
}

// The icons the game paints in code for items and settings; data assets name them, so they are
// added before the data assets load. The marked balls are painted when the marks are first shown.
void AddGameIcons(engine::AssetDatabase& assets);
