/*
 * Runs one state of an animator at a time. Play picks the state, binds its clip's tracks to their
 * targets and writes the values at 0; Advance then moves the time on, runs the events that came
 * due and writes the tracks again. An event may call back into Play, so a play counter tells the
 * running pass that its state has been replaced. Enabling and disabling enter the animator in, and
 * take it out of, the system that calls Advance.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator_system.h"
#include "engine/anim/clip_field_traits.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/field_table.h"

namespace engine {

// Has to stand before the field table below, which needs it for `states`.
template <>
struct FieldTraits<AnimatorState> {
  static void Read(const nlohmann::json& j, AnimatorState& state, LoadContext& ctx) {
    detail::CheckAnimationKeys(j, {"name", "clip", "speed"}, {"name", "clip"}, ctx);
    // Clears what the state held, so that a missing "speed" reads as 1.
    state = {};
    FieldTraits<std::string>::Read(j["name"], state.name, ctx);
    FieldTraits<Ref<AnimationClip>>::Read(j["clip"], state.clip, ctx);
    if (j.contains("speed")) FieldTraits<float>::Read(j["speed"], state.speed, ctx);
  }
  static nlohmann::json Write(const AnimatorState& state, DumpContext& ctx) {
    return {{"name", state.name},
            {"clip", FieldTraits<Ref<AnimationClip>>::Write(state.clip, ctx)},
            {"speed", state.speed}};
  }
  static void Copy(const AnimatorState& src, AnimatorState& dst, const CloneMap& map) {
    dst.name = src.name;
    dst.speed = src.speed;
    FieldTraits<Ref<AnimationClip>>::Copy(src.clip, dst.clip, map);
  }
};

ENGINE_DEFINE_TYPE(Animator, Behaviour) {
  fields.Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode);
}

AnimatorState& Animator::AddState(std::string name, AnimationClip& clip, float stateSpeed) {
  // Names are not checked for duplicates; Play takes the first match. The returned reference holds
  // only until `states` grows again.
  states.push_back({std::move(name), &clip, stateSpeed});
  return states.back();
}

bool Animator::Play(std::string_view stateName) {
  const auto it = std::find_if(states.begin(), states.end(),
                               [&](const AnimatorState& s) { return s.name == stateName; });
  if (it == states.end()) {
    LogWarning("animator on '" + sceneObject().Path() + "' has no state '" +
               std::string(stateName) + "'");
    return false;
  }
  current_ = static_cast<int>(it - states.begin());
  currentName_ = it->name;
  time_ = 0.0;
  // Below 0, so that events at time 0 are still due in the first Advance; Play itself runs none.
  eventsDoneUpTo_ = -1.0;
  ++plays_;
  bindings_.clear();
  if (const AnimationClip* clip = CurrentClip()) {
    bindings_.reserve(clip->tracks.size());
    // One binding per track in the same order, since WriteTracks pairs them by index.
    for (const PropertyTrack& track : clip->tracks)
      bindings_.emplace_back(sceneObject(), track);
    WriteTracks(*clip);
  } else {
    LogWarning("animator state '" + currentName_ + "' has no clip");
  }
  return true;
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = CurrentClip();
  if (!clip) return 0.f;
  const float length = clip->Length();
  return length > 0.f ? static_cast<float>(time_ / length) : 1.f;
}

void Animator::Advance(float seconds) {
  const AnimationClip* clip = CurrentClip();
  if (!clip) return;
  const double length = clip->Length();
  // An animator speed of 2 and a state speed of 0.5 leave `seconds` unchanged. A negative value in
  // either place holds the time still.
  const double rate =
      std::max(0.f, speed) * std::max(0.f, states[static_cast<std::size_t>(current_)].speed);
  const double before = time_;
  time_ += seconds * rate;
  if (!clip->loop || length <= 0.0) time_ = std::min(time_, length);
  // Events first: a clip that hides its own object at its end still tells its receivers.
  const unsigned plays = plays_;
  RunEvents(*clip, before, time_);
  // After another Play the new state has already written its values, and the old clip would
  // overwrite them. An event that only turned the animator off does not stop this write.
  if (plays_ == plays) WriteTracks(*clip);
}

const AnimationClip* Animator::CurrentClip() const {
  // The index is -1 before the first Play. The upper check covers states taken out of the public
  // list since then.
  if (current_ < 0 || current_ >= static_cast<int>(states.size())) return nullptr;
  return states[static_cast<std::size_t>(current_)].clip.Get();
}

void Animator::WriteTracks(const AnimationClip& clip) {
  const double length = clip.Length();
  // In a looping clip of 1 s, time 2.5 samples at 0.5 and time 1 samples at 0.
  const double at = clip.loop && length > 0.0 ? std::fmod(time_, length) : time_;
  const std::size_t count = std::min(bindings_.size(), clip.tracks.size());
  for (std::size_t i = 0; i < count; ++i) {
    bindings_[i].Write(clip.tracks[i].Sample(static_cast<float>(at)));
  }
}

void Animator::RunEvents(const AnimationClip& clip, double before, double now) {
  if (clip.events.empty()) return;
  // `before` is the state's time at the last frame; the first frame after Play includes 0.
  const double from = std::min(before, eventsDoneUpTo_);
  // Set before the calls: a receiver's Play resets this to -1, and setting it afterwards would
  // lose the new state's events at 0.
  eventsDoneUpTo_ = now;
  const double length = clip.Length();
  std::vector<std::pair<double, const AnimationEventKey*>> due;
  const bool loops = clip.loop && length > 0.0;
  const auto firstLoop =
      loops ? static_cast<long long>(std::floor(std::max(from, 0.0) / length)) : 0;
  const auto lastLoop = loops ? static_cast<long long>(std::floor(now / length)) : 0;
  for (long long loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const AnimationEventKey& event : clip.events) {
      // With length 1, an event at 0.5 and a frame from 0.9 to 2.2, loops 0 to 2 give 0.5, 1.5 and
      // 2.5, of which only 1.5 is due. The start is excluded and the end included, so neighbouring
      // frames do not run an event twice.
      const double at = static_cast<double>(loop) * length + event.time;
      if (at > from && at <= now) due.push_back({at, &event});
    }
  }
  // The clip's events may be in any order; a stable sort keeps list order for those at the same
  // time.
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const unsigned plays = plays_;
  for (const auto& [at, event] : due) {
    if (AnimationEvents::Send(sceneObject(), event->name) == 0) {
      LogWarning("animation event '" + event->name + "' on '" + sceneObject().Path() +
                 "' has no receiver");
    }
    // A receiver that played another state or turned the animator off ends this pass.
    if (plays_ != plays || !isLive()) return;
  }
}

void Animator::OnEnable() {
  Animators().Add(*this);
  // Enabling again goes on with the state and time it had.
  if (current_ < 0 && !defaultState.empty()) Play(defaultState);
}

void Animator::OnDisable() {
  // Looked up directly because Animators() would add a system just to remove from it.
  if (Engine* engine = Engine::Current()) {
    if (auto* system = engine->GetSystem<AnimatorSystem>()) system->Remove(*this);
  }
}

}  // namespace engine
