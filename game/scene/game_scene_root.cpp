/*
 * Starts the game services on the first frame and routes the back key, first to the open popup,
 * then to the scene's own handler.
 */
#include "game/scene/game_scene_root.h"

#include "engine/core/engine.h"
#include "engine/data/field_table.h"
#include "framework/popup/popup_manager.h"
#include "services/game_services/google_play_manager.h"

ENGINE_DEFINE_TYPE(GameSceneRoot, engine::Behaviour) {}

void GameSceneRoot::OnFirstFrame() {
  GooglePlayManager::Init();
}

void GameSceneRoot::OnFrame() {
  if (!engine::Engine::Get().input().GetKeyDown(engine::Key::Escape)) return;
  if (Popup* top = PopupManager::Instance()->GetCurrentPopup()) {
    if (top->canBackButtonClose) top->OnPopupClose();
    // A popup that refuses to close still uses up the key.
    return;
  }
  OnPressEscapeButton();
}
