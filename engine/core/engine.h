#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour_lists.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

class AssetDatabase;
class Behaviour;
class Component;
class SceneObject;

// The moments of a frame at which engine systems (tweens, animators, UI routing, drawing,
// audio) do their work. See Engine::Step for the whole order.
enum class FrameStage {
  AfterInput,      // input is this frame's; before any behaviour hook
  Animate,         // after routines: animators and tweens
  AfterLateFrame,  // after late hooks: what follows from the frame's state (widget tints)
  Draw,            // then draw and present
  EndOfFrame,      // after end-of-frame routines, before destroyed objects are removed
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnStage(FrameStage stage) = 0;
};

struct EngineOptions {
  // Seconds the clock advances per frame when the engine drives its own manual clock
  // (headless runs and tests); 0 reads the steady clock instead.
  double fixedFrameStep = 1.0 / 60.0;
  std::shared_ptr<Clock> clock;  // overrides both when given
  std::uint32_t seed = 0;
  std::filesystem::path assetRoot = "assets";
};

// The running world: scenes, time, routines, input and the systems above them. One exists at a
// time, reached through Engine::Get(), like the engine a game runs in.
//
// One frame (Step):
//   1. input events pushed since the last frame become this frame's input; scene activations
//      that were allowed happen; AfterInput systems
//   2. time advances (scaled, unscaled, real)
//   3. fixed steps, as many as the elapsed game time needs
//   4. first-frame hooks of behaviours that have not had one
//   5. per-frame hooks
//   6. routines whose wait is over (next frame, seconds, condition)
//   7. Animate systems (animators, tweens)
//   8. late per-frame hooks; AfterLateFrame systems
//   9. Draw systems
//  10. routines waiting for the end of the frame; EndOfFrame systems
//  11. objects and components destroyed during the frame are removed
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; with none running the program stops with a message (FatalError).
  static Engine& Get();
  // The running engine, or none.
  static Engine* Current();

  void Step();
  void Run(int frames);

  Time& time() { return time_; }
  // The manual clock when the engine drives one, otherwise none.
  ManualClock* manualClock() const { return manualClock_.get(); }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Screen& screen() { return screen_; }
  SceneManager& scenes() { return scenes_; }
  AssetDatabase& assets() { return *assets_; }
  RoutineScheduler& routines() { return routines_; }

  // Frames a second the loop aims for; -1 lets the backend choose.
  int targetFrameRate = -1;
  bool quitRequested = false;
  bool paused() const { return paused_; }
  // Tells every behaviour that the application was paused or resumed (once per change).
  void SetPaused(bool paused);

  // Systems run at their stage in the order they were added; the engine owns them.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system, FrameStage stage) {
    T& ref = *system;
    stageSystems_[static_cast<std::size_t>(stage)].push_back(system.get());
    systems_.push_back({stage, std::move(system)});
    return ref;
  }
  // The first system that is a T, or none. The answer is kept per T until a system is added.
  template <class T>
  T* GetSystem() const {
    const auto& found = SystemsOf<T>();
    return found.empty() ? nullptr : found.front();
  }

  template <class T, class F>
  void ForEachSystem(F&& visit) const {
    for (T* found : SystemsOf<T>())
      visit(*found);
  }

  // Destruction happens at the end of the frame; until then the object still exists.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Removes everything that is due at once (the end of every frame does this).
  void FlushDestroyed();

  // Every created behaviour in creation order; holes (none) for those removed this frame.
  std::vector<ListedBehaviour>& behaviours() { return behaviours_[BehaviourList::All]; }
  BehaviourLists& behaviourLists() { return behaviours_; }
  // True while Step runs; work that would pull objects from under a running hook waits.
  bool inStep() const { return inStep_; }

 private:
  void RunStage(FrameStage stage);

  // The systems that are a T, in order, found once per engine and count of systems: the casts
  // are not made again every frame.
  template <class T>
  const std::vector<T*>& SystemsOf() const {
    struct Found {
      std::uint64_t engine = 0;
      std::size_t systems = 0;
      std::vector<T*> list;
    };
    thread_local Found found;
    if (found.engine != serial_ || found.systems != systems_.size()) {
      found.engine = serial_;
      found.systems = systems_.size();
      found.list.clear();
      for (const auto& entry : systems_) {
        if (auto* system = dynamic_cast<T*>(entry.system.get())) found.list.push_back(system);
      }
    }
    return found.list;
  }

  std::shared_ptr<ManualClock> manualClock_;
  double fixedFrameStep_;
  Time time_;
  RoutineScheduler routines_;
  Input input_;
  Random random_;
  Screen screen_;
  BehaviourLists behaviours_;
  std::vector<Ref<Object>> pendingDestroy_;
  struct SystemEntry {
    FrameStage stage;
    std::unique_ptr<EngineSystem> system;
  };
  std::vector<SystemEntry> systems_;
  // The same systems by stage, each list in the order they were added.
  std::vector<EngineSystem*> stageSystems_[static_cast<std::size_t>(FrameStage::EndOfFrame) + 1];
  std::unique_ptr<AssetDatabase> assets_;
  SceneManager scenes_;
  bool paused_ = false;
  bool inStep_ = false;
  std::uint64_t serial_;  // tells this engine from any made before it
};

// Shorthands for the running engine's calls, as game code uses them.
void Destroy(SceneObject* object);
void Destroy(Component* component);

}  // namespace engine
