#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace engine {

// Where one track of a clip writes on a given object: the active flag of an object below it, or
// a field of one of that object's components. Bound when a state starts playing.
class TrackBinding {
 public:
  // A binding to nothing (with a warning) when the object, component type, component or field
  // cannot be found.
  TrackBinding(SceneObject& root, const PropertyTrack& track);

  // Writes through the field table, as a data file would set the field. A value the field
  // cannot take logs a warning once and stops the binding. Nothing happens once the target
  // is gone.
  void Write(const AnimationValue& value);

 private:
  const PropertyTrack* track_;
  Ref<SceneObject> object_;
  Ref<Component> component_;
  const FieldInfo* field_ = nullptr;
  bool broken_ = false;
};

}  // namespace engine
