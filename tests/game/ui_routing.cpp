/*
 * Passes the given engine on to the UI system's own set-up call.
 */
#include "tests/game/ui_routing.h"

#include "engine/ui/ui_system.h"

namespace game_test {

void AddUiRouting(engine::Engine& engine) {
  engine::AddUiSystem(engine);
}

}  // namespace game_test
