/*
 * Supplies the package's event list and the scene object that its routines run on. Initialize
 * stores the host in a static reference, StartCoroutine reaches it through Host, and the pause
 * callback turns a resume into a call to the subscribers.
 */
#include "analytics_lite/feature/analytics_lite_behaviour.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"

namespace Zendrik::AnalyticsLite::Feature {

ENGINE_DEFINE_TYPE(AnalyticsLiteBehaviour, engine::Behaviour) {}

// Tokens count up and Clear does not reset them, so a stale token removes nobody else's action.
int ActionEvent::Subscribe(Action action) {
  const int token = nextToken_++;
  subscribers_.emplace_back(token, std::move(action));
  return token;
}

void ActionEvent::Unsubscribe(int token) {
  std::erase_if(subscribers_, [token](const auto& entry) { return entry.first == token; });
}

void ActionEvent::Raise() const {
  // Loops over a copy, since an action that subscribes or unsubscribes would otherwise invalidate
  // the loop's iterators.
  const auto subscribers = subscribers_;
  for (const auto& [token, action] : subscribers) {
    if (action) action();
  }
}

void AnalyticsLiteBehaviour::Initialize() {
  engine::SceneManager& scenes = engine::Engine::Get().scenes();
  engine::SceneObject* object = scenes.activeScene().CreateObject("AnalyticsLiteBehaviour");
  object->flags = engine::ObjectFlags::HiddenKeptNotSaved;
  _monoLiteBehaviour = object->AddComponent<AnalyticsLiteBehaviour>();
  scenes.KeepAcrossLoads(*object);
}

AnalyticsLiteBehaviour* AnalyticsLiteBehaviour::Host() {
  AnalyticsLiteBehaviour* host = _monoLiteBehaviour.Get();
  return host && !host->IsDestroyRequested() ? host : nullptr;
}

void AnalyticsLiteBehaviour::StartCoroutine(engine::Routine routine) {
  if (AnalyticsLiteBehaviour* host = Host()) host->StartRoutine(std::move(routine));
}

void AnalyticsLiteBehaviour::OnApplicationPause(bool paused) {
  if (!paused && OnApplicationResume.HasSubscribers()) OnApplicationResume.Raise();
}

void AnalyticsLiteBehaviour::OnDestroy() {
  // Only the instance in the static reference may clear the shared event.
  if (_monoLiteBehaviour == this) OnApplicationResume.Clear();
}

}  // namespace Zendrik::AnalyticsLite::Feature
