#pragma once

namespace engine {
class AssetDatabase;
}

// Every icon the game paints in code (items, settings, marked balls); data assets name them, so
// they are added before the data assets load.
void AddGameIcons(engine::AssetDatabase& assets);
