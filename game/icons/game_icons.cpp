#include "game/icons/game_icons.h"

#include "game/items/item_icons.h"
#include "game/settings/settings_icons.h"

void AddGameIcons(engine::AssetDatabase& assets) {
  AddItemIcons(assets);
  AddSettingsIcons(assets);
}
