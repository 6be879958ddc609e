#include "game/register_types.h"

#include "engine/core/type_info.h"
#include "game/camera/camera_assistant.h"
#include "game/trickery/button_game_start.h"
#include "game/trickery/trickery_manager.h"

void RegisterGameTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Add<ButtonGameStart>();
  registry.Add<CameraAssistant>();
  registry.Add<TrickeryManager>();
}
