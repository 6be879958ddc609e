/*
 * Finds the application anew at each call, so a read made before it is installed does not affect
 * later ones.
 */
#include "services/settings_value.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"

std::string ReadSetting(std::string_view key) {
  const auto* application = engine::Engine::Get().GetSystem<engine::Application>();
  return application ? application->settings().GetString(key) : std::string();
}
