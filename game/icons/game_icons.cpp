/*
 * Starts the item and settings paintings together on construction; AddTo then waits for the items,
 * adds them, and does the same for the settings.
 */
#include "game/icons/game_icons.h"

#include "game/items/item_icons.h"
#include "game/settings/settings_icons.h"

GameIcons::GameIcons() : items_("items", ItemIcons()), settings_("settings", SettingsIcons()) {}

void GameIcons::AddTo(engine::AssetDatabase& assets) {
  items_.AddTo(assets);
  settings_.AddTo(assets);
}

GameIcons StartPaintingGameIcons() {
  return GameIcons();
}

void AddGameIcons(engine::AssetDatabase& assets) {
  StartPaintingGameIcons().AddTo(assets);
}
