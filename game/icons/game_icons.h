#pragma once

#include "game/icons/glyph_tile.h"

namespace engine {
class AssetDatabase;
}

// The icons the game paints in code for items and settings, painted on the shared pool from
// the moment StartPaintingGameIcons is called. Data assets name them, so they are added before
// the data assets load. The marked balls are painted when the marks are first shown.
class GameIcons {
 public:
  GameIcons();
  // Waits for the painting and adds every icon not there yet; once.
  void AddTo(engine::AssetDatabase& assets);

 private:
  glyph::IconPainting items_;
  glyph::IconPainting settings_;
};

GameIcons StartPaintingGameIcons();

// Paints the icons and adds them at once.
void AddGameIcons(engine::AssetDatabase& assets);
