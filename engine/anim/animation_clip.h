#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_value.h"
#include "engine/data/data_asset.h"

namespace engine {

struct AnimationKey {
  float time = 0.f;  // seconds from the clip's start
  AnimationValue value;
};

// The keys of one animated property. The property is a field of a component, found through
// the engine's field tables, of the object at `path` below the animator's object ("" is the
// object itself, "Panel/Shade" a grandchild), e.g. component "CanvasGroup", field "alpha" or
// component "Transform", field "localScale". Field "active" with no component (or component
// "SceneObject") is the object's active flag.
struct PropertyTrack {
  std::string path;
  std::string component;
  std::string field;
  std::vector<AnimationKey> keys;  // by time; all of one shape

  bool IsActiveFlag() const {
    return field == "active" && (component.empty() || component == "SceneObject");
  }
  // The first key's value before it, the last one's after it, blended between.
  AnimationValue Sample(float time) const;
};

// A moment of a clip at which the animator calls the behaviour method of that name (see
// AnimationEvents).
struct AnimationEventKey {
  float time = 0.f;
  std::string name;
};

// Keyed properties and events over time, loaded from "<path>.asset.json":
//   {"type": "AnimationClip", "length": 0.6, "loop": false,
//    "tracks": [{"path": "Panel", "component": "CanvasGroup", "field": "alpha",
//                "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}]}],
//    "events": [{"time": 0.3, "name": "OnCovered"}]}
// or built in code with AddKey and AddEvent.
class AnimationClip : public DataAsset {
  ENGINE_TYPE(AnimationClip)

 public:
  float length = 0.f;  // seconds; 0 means the time of the last key or event
  bool loop = false;
  std::vector<PropertyTrack> tracks;
  std::vector<AnimationEventKey> events;

  float Length() const;

  // Keys a property at `time`, keeping the track's keys in time order (a key at the same time
  // replaces the old one). Values of a shape other than the track's are refused with an error.
  AnimationClip& AddKey(const std::string& path, const std::string& component,
                        const std::string& field, float time, AnimationValue value);
  AnimationClip& AddEvent(float time, std::string name);
};

}  // namespace engine
