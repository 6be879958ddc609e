#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/track_binding.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/data/enum_names.h"

namespace engine {

// Which clock an animator follows: game time (scaled by the time scale) or unscaled time, which
// also runs under time scale 0 (menus, loading transitions).
enum class AnimatorUpdateMode { Scaled, Unscaled };

struct AnimatorState {
  std::string name;
  Ref<AnimationClip> clip;
  float speed = 1.f;  // multiplies the animator's speed
};

// Plays one named state's clip at a time on its object and the objects below it. The
// animator system advances it at FrameStage::Animate while it is enabled and its object active.
// Each advance first runs the events that came due, in time order, each once (also when a
// frame jumps past several), then writes the values of its tracks (unless an event played
// another state). Data:
//   {"type": "Animator", "states": [{"name": "Cover", "clip": "asset:anim/cover", "speed": 1}],
//    "defaultState": "Cover", "speed": 1, "updateMode": "Unscaled"}
class Animator : public Behaviour {
  ENGINE_TYPE(Animator)

 public:
  std::vector<AnimatorState> states;
  // Played when the animator is first enabled, if set and nothing plays yet.
  std::string defaultState;
  float speed = 1.f;  // negative speeds count as 0
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;

  AnimatorState& AddState(std::string name, AnimationClip& clip, float stateSpeed = 1.f);

  // Starts the state from time 0 (also the one already playing), writing its values at 0 at
  // once. An unknown name logs a warning, answers false and leaves the animator as it was.
  bool Play(std::string_view stateName);
  // Empty while no state plays.
  const std::string& GetCurrentStateName() const { return currentName_; }
  // Seconds into the current state: a looping clip's time keeps growing, a non-looping clip's
  // stops at its length.
  double time() const { return time_; }
  // time() / the clip's length: reaches 1 at the end of a non-looping clip and stays there;
  // grows past 1 for a looping clip (2.5 is halfway through its third loop). 1 for a clip of
  // no length; 0 while no state plays.
  float normalizedTime() const;

  // Moves the current state on by `seconds` of the animator's clock (before speeds).
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const AnimationClip* CurrentClip() const;
  void WriteTracks(const AnimationClip& clip);
  void RunEvents(const AnimationClip& clip, double before, double now);

  int current_ = -1;
  std::string currentName_;
  double time_ = 0.0;
  // Events at or before this moment of the current state have run; below 0 before the first.
  double eventsDoneUpTo_ = -1.0;
  unsigned plays_ = 0;  // counts Play calls, so an event that plays a state stops the rest
  std::vector<TrackBinding> bindings_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorUpdateMode, {engine::AnimatorUpdateMode::Scaled, "Scaled"},
                  {engine::AnimatorUpdateMode::Unscaled, "Unscaled"});
