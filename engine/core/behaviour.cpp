/*
 * Connects a behaviour to the engine: enabling goes through Lifecycle, and routines run in the
 * engine's own set. The behaviour holds its routines only by weak pointers, so each use must lock
 * them and skip those already gone. The default per-frame hooks record in `emptyHooks_` that they
 * were not overridden.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Behaviour, Component) {
  fields.Field("enabled", &Behaviour::enabled_);
}

Behaviour::~Behaviour() {
  // Only the engine's shutdown gets here with routines left; their frames go with the owner.
  if (Engine* engine = Engine::Current()) {
    for (auto& weak : routines_) {
      if (auto state = weak.lock()) engine->routines().Stop(*state);
    }
    if (created_) Lifecycle::Unlist(*this, engine->behaviourLists());
  }
}

// What the per-frame hooks do when a class leaves them as they are: tell the lifecycle so.
void Behaviour::OnFixedStep() {
  emptyHooks_ |= 1u << static_cast<int>(BehaviourList::FixedStep);
}
void Behaviour::OnFrame() {
  emptyHooks_ |= 1u << static_cast<int>(BehaviourList::Frame);
}
void Behaviour::OnLateFrame() {
  emptyHooks_ |= 1u << static_cast<int>(BehaviourList::LateFrame);
}

void Behaviour::SetEnabled(bool enabled) {
  Lifecycle::SetEnabled(*this, enabled);
}

bool Behaviour::isLive() const {
  return live_;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!sceneObject().activeInHierarchy() || IsDestroyRequested()) {
    LogWarning("routine not started: '" + name() + "' is inactive");
    return {};
  }
  // Clears out finished routines first, so the list does not grow with each start.
  std::erase_if(routines_, [](const auto& weak) { return weak.expired(); });
  auto state = Engine::Get().routines().Start(std::move(routine), routines_);
  return state ? RoutineHandle(state) : RoutineHandle();
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  // A handle whose routine is gone locks to null, so stopping it does nothing.
  if (auto state = handle.state().lock()) Engine::Get().routines().Stop(*state);
}

void Behaviour::StopAllRoutines() {
  // The list is moved out first, so a change to `routines_` during a stop cannot upset this loop.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& weak : routines) {
    if (auto state = weak.lock()) Engine::Get().routines().Stop(*state);
  }
}

}  // namespace engine
