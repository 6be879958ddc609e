/*
 * Runs the start-up calls in a single first-frame callback and sets the scene switch going among
 * them.
 */
#include "game/scene/scene_first_load.h"

#include "engine/core/engine.h"
#include "engine/data/field_table.h"
#include "framework/scene/scene_control_manager.h"
#include "presentation/sound/sound_manager.h"
#include "sdk/social/social_network.h"
#include "services/game_services/google_play_manager.h"

ENGINE_DEFINE_TYPE(SceneFirstLoad, SceneClass) {}

void SceneFirstLoad::OnFirstFrame() {
  engine::Engine::Get().targetFrameRate = kTargetFrameRate;
  GooglePlayManager::Init();
  // The load is asynchronous, so the calls below still run in this frame.
  SceneControlManager::Instance()->LoadSceneAsync(E_SCENE::Game, LoadingType::Dissolve, 0, 0);
  sdk::social_network::Init();
  SoundManager::Instance()->PlayBGM(E_BGM::bgm);
}
