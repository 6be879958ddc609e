#pragma once

namespace engine {
class Engine;
}

namespace game_test {

// Adds the UI system to `engine`. Kept apart because the UI system's header and the collider
// header both declare an engine::RaycastHit, so one file cannot include both.
void AddUiRouting(engine::Engine& engine);

}  // namespace game_test
