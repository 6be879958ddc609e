/*
 * Samples keyed tracks and assembles clips in code. Sampling relies on a track's keys being in
 * time order and of one shape, and AddKey keeps to both on each insertion. Events have no such
 * order: they stay as appended, so Length scans them all.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/anim/clip_field_traits.h"
#include "engine/core/log.h"
#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(AnimationClip, DataAsset) {
  fields.Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("tracks", &AnimationClip::tracks)
      .Field("events", &AnimationClip::events);
}

AnimationValue PropertyTrack::Sample(float time) const {
  if (keys.empty()) return {};
  // Finds the first key strictly later than `time`, so a time equal to a key's uses that key as
  // `from`. With keys 0 at 0 s and 1 at 0.3 s, 0.15 s gives 0.5.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time,
                       [](float t, const AnimationKey& key) { return t < key.time; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const AnimationKey& from = *(after - 1);
  const float span = after->time - from.time;
  return AnimationValue::Blend(from.value, after->value,
                               span > 0.f ? (time - from.time) / span : 1.f);
}

float AnimationClip::Length() const {
  if (length > 0.f) return length;
  float last = 0.f;
  for (const PropertyTrack& track : tracks) {
    // The last key is the latest one only because the keys stay sorted.
    if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
  }
  for (const AnimationEventKey& event : events)
    last = std::max(last, event.time);
  return last;
}

AnimationClip& AnimationClip::AddKey(const std::string& path, const std::string& component,
                                     const std::string& field, float time, AnimationValue value) {
  auto track = std::find_if(tracks.begin(), tracks.end(), [&](const PropertyTrack& t) {
    return t.path == path && t.component == component && t.field == field;
  });
  if (track == tracks.end()) {
    tracks.push_back({path, component, field, {}});
    // push_back may have moved the tracks, so the iterator is taken anew.
    track = tracks.end() - 1;
  }
  auto& keys = track->keys;
  // A new track has no keys yet and takes any shape. After that the first key decides for all,
  // even when it is the one being replaced.
  if (!keys.empty() && !keys.front().value.SameShape(value)) {
    LogError("clip '" + name + "': a key of another shape for '" + path + ":" + component + "." +
             field + "' is refused");
    return *this;
  }
  const auto at = std::lower_bound(keys.begin(), keys.end(), time,
                                   [](const AnimationKey& key, float t) { return key.time < t; });
  if (at != keys.end() && at->time == time) {
    at->value = std::move(value);
  } else {
    keys.insert(at, {time, std::move(value)});
  }
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName) {
  events.push_back({time, std::move(eventName)});
  return *this;
}

}  // namespace engine
