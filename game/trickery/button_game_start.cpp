#include "game/trickery/button_game_start.h"

#include "engine/data/field_table.h"
#include "engine/ui/button.h"
#include "game/trickery/trickery_manager.h"

ENGINE_DEFINE_TYPE(ButtonGameStart, Behaviour) {}

void ButtonGameStart::OnCreate() {
  if (auto* button = GetComponent<engine::Button>()) {
    // The manager is looked up at each click, never cached.
    button->onClick.AddListener([] { TrickeryManager::Instance()->OnClickGameStart(); });
  }
}
