#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour_lists.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Lifecycle;

// A component the engine calls at fixed moments. The order, written once here:
//   OnCreate       once, the first time its object is active in a running scene (at once when
//                  added to such an object), even when the behaviour is disabled;
//   OnEnable       after OnCreate and whenever it becomes enabled with its object active;
//   OnFirstFrame   once, in the first frame it is active and enabled, before its first OnFrame;
//   OnFixedStep, OnFrame, OnLateFrame   every step / frame while active, enabled and started;
//   OnDisable      when it stops being active and enabled (disabled, deactivated, destroyed);
//   OnDestroy      when it is removed at the end of the frame, if OnCreate ran.
// Objects are activated parent first, then children in order, components in order.
// A behaviour whose destruction was requested gets no hooks but OnDisable and OnDestroy.
// A per-frame hook a class leaves as it is here (empty) is called once and then no more.
class Behaviour : public Component {
  ENGINE_TYPE(Behaviour)

 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isLive() const;

  // Runs the routine up to its first wait. Routines need an active object: on an inactive one
  // nothing runs and the handle answers not running.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFixedStep();
  virtual void OnFrame();
  virtual void OnLateFrame();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnRectResized() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class Lifecycle;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran without a matching OnDisable
  // Index in each of the engine's behaviour lists it is in.
  std::size_t slots_[kBehaviourListCount]{};
  std::uint32_t emptyHooks_ = 0;  // a bit per BehaviourList whose hook was found empty
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace engine
