/*
 * Keeps one start-up object across repeated loads: the tag count includes the newcomer itself, so
 * finding 2 makes it destroy its object.
 */
#include "framework/scene/first_load_game.h"

#include "engine/core/engine.h"
#include "engine/data/field_table.h"
#include "engine/tween/tween_runner.h"

ENGINE_DEFINE_TYPE(FirstLoadGame, engine::Behaviour) {}

void FirstLoadGame::OnCreate() {
  if (engine::Engine::Get().scenes().FindObjectsWithTag(kTag).size() > 1) {
    engine::Destroy(&sceneObject());
  }
}

void FirstLoadGame::OnFirstFrame() {
  engine::Tweens();
}
