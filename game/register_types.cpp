#include "game/register_types.h"

#include "engine/core/type_info.h"
#include "game/camera/camera_assistant.h"
#include "game/trickery/trickery_manager.h"

void RegisterGameTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Add<CameraAssistant>();
  registry.Add<TrickeryManager>();
}
