/*
 * Drives the running world one frame at a time. Step takes in input, advances the clock, hands the
 * behaviour lists to Lifecycle and the waiting routines to the scheduler, with system stages in
 * between. Destroy calls only mark and queue; FlushDestroyed removes what is queued at the frame's
 * end. Hooks reach the engine through g_current, so it must stay set until teardown has run them.
 */
#include "engine/core/engine.h"

#include "engine/core/behaviour.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/startup_hooks.h"
#include "engine/core/transform.h"
#include "engine/data/asset_database.h"

namespace engine {
namespace {

Engine* g_current = nullptr;
// Counted up before use, so the first engine gets 1 and the 0 of an empty SystemsOf cache matches
// none.
std::uint64_t g_enginesMade = 0;

// Writes `manual` only when it picks a manual clock. manualClock_ is declared before time_, so it
// is already built when time_'s initializer fills it.
std::shared_ptr<Clock> ChooseClock(const EngineOptions& options,
                                   std::shared_ptr<ManualClock>& manual) {
  if (options.clock) return options.clock;
  if (options.fixedFrameStep > 0.0) {
    manual = std::make_shared<ManualClock>();
    return manual;
  }
  return std::make_shared<SteadyClock>();
}

}  // namespace

Engine::Engine(EngineOptions options)
    : fixedFrameStep_(options.clock ? 0.0 : options.fixedFrameStep),
      time_(ChooseClock(options, manualClock_)),
      routines_(time_),
      random_(options.seed),
      assets_(std::make_unique<AssetDatabase>(options.assetRoot)),
      scenes_(*this),
      serial_(++g_enginesMade) {
  if (g_current) LogError("a second engine was created while one is running");
  g_current = this;
  TypeRegistry::Get().Add<Transform>();
  scenes_.SetFirstLoadCallback([] { StartupHooks::RunAll(); });
}

Engine::~Engine() {
  // Retiring a behaviour calls Engine::Get(), so removals come first and g_current is cleared
  // last.
  scenes_.UnloadAll();
  FlushDestroyed();
  for (auto& systems : stageSystems_)
    systems.clear();
  systems_.clear();
  assets_.reset();
  g_current = nullptr;
}

Engine& Engine::Get() {
  if (!g_current) FatalError("Engine::Get() with no engine running: make an engine first");
  return *g_current;
}
Engine* Engine::Current() {
  return g_current;
}

void Engine::RunStage(FrameStage stage) {
  // By index: a system may add another, which then runs in this stage too if it is its own.
  const auto& systems = stageSystems_[static_cast<std::size_t>(stage)];
  for (std::size_t i = 0; i < systems.size(); ++i)
    systems[i]->OnStage(stage);
}

void Engine::Step() {
  inStep_ = true;
  input_.BeginFrame();
  scenes_.ProcessPendingLoads();
  RunStage(FrameStage::AfterInput);

  // Comes before time_.BeginFrame(), so the new frame already sees this step.
  if (manualClock_ && fixedFrameStep_ > 0.0) manualClock_->Advance(fixedFrameStep_);
  const int fixedSteps = time_.BeginFrame();
  for (int i = 0; i < fixedSteps; ++i)
    Lifecycle::RunFixedStep(behaviours_);

  Lifecycle::RunFirstFrames(behaviours_);
  Lifecycle::RunFrame(behaviours_);
  routines_.ResumeReady();
  RunStage(FrameStage::Animate);
  Lifecycle::RunLateFrame(behaviours_);
  RunStage(FrameStage::AfterLateFrame);
  RunStage(FrameStage::Draw);
  routines_.ResumeEndOfFrame();
  RunStage(FrameStage::EndOfFrame);
  FlushDestroyed();
  inStep_ = false;
}

// quitRequested is read between frames: a quit asked for mid-frame lets that frame finish.
void Engine::Run(int frames) {
  for (int i = 0; i < frames && !quitRequested; ++i)
    Step();
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  // Set before the hooks run, so a hook that asks paused() gets the new state.
  paused_ = paused;
  Lifecycle::RunApplicationPause(behaviours_, paused);
}

void Engine::Destroy(SceneObject* object) {
  if (!object || object->IsDestroyRequested()) return;
  Lifecycle::MarkDestroyRequested(*object);
  pendingDestroy_.push_back(Ref<Object>(object));
}

void Engine::Destroy(Component* component) {
  if (!component || component->IsDestroyRequested()) return;
  if (component == &component->sceneObject().transform()) {
    LogError("a transform cannot be destroyed apart from its object");
    return;
  }
  Lifecycle::MarkDestroyRequested(*component);
  pendingDestroy_.push_back(Ref<Object>(component));
}

void Engine::FlushDestroyed() {
  // OnDestroy may call Destroy again; that lands in the emptied queue and is taken by the next
  // round of this same flush.
  while (!pendingDestroy_.empty()) {
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : pending) {
      Object* object = ref.Get();
      // The object may have gone along with an owner removed earlier in the batch.
      if (!object) continue;
      if (object->Type().IsA(SceneObject::StaticType())) {
        Lifecycle::DestroyObjectNow(*static_cast<SceneObject*>(object));
      } else {
        Lifecycle::DestroyComponentNow(*static_cast<Component*>(object));
      }
    }
  }
  Lifecycle::Compact(behaviours_);
}

void Destroy(SceneObject* object) {
  Engine::Get().Destroy(object);
}
void Destroy(Component* component) {
  Engine::Get().Destroy(component);
}

}  // namespace engine
