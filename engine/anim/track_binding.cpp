/*
 * Resolves a track's path, component and field once, then passes each sampled value to that
 * field's reader. A lookup that fails logs a warning and leaves a binding whose writes do nothing.
 * The target object and component are held as Refs and checked on each write. The track is held by
 * plain pointer, so it must stay at its address for as long as the binding is used.
 */
#include "engine/anim/track_binding.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/data/contexts.h"

namespace engine {
namespace {

// Animated values are plain numbers and flags; a field that wants a reference is not animatable.
class AnimatedFieldContext final : public LoadContext {
 public:
  // There is no value to return after Fail, so this relies on Fail not coming back.
  Object* Resolve(const std::string& reference, const TypeInfo&) override {
    Fail("an animated field cannot take the reference '" + reference + "'");
  }
};

std::string Describe(const PropertyTrack& track) {
  return "'" + track.path + ":" + (track.component.empty() ? "SceneObject" : track.component) +
         "." + track.field + "'";
}

}  // namespace

TrackBinding::TrackBinding(SceneObject& root, const PropertyTrack& track) : track_(&track) {
  Transform* found = track.path.empty() ? &root.transform() : root.transform().Find(track.path);
  if (!found) {
    LogWarning("animated object " + Describe(track) + " is not below '" + root.name + "'");
    return;
  }
  object_ = &found->sceneObject();
  if (track.IsActiveFlag()) return;
  const TypeInfo* type = TypeRegistry::Get().Find(track.component);
  Component* component = type ? found->sceneObject().FindComponent(*type) : nullptr;
  field_ = component ? component->Type().FindField(track.field) : nullptr;
  if (!field_ || field_->runtimeOnly) {
    LogWarning("animated field " + Describe(track) + " is not on '" + found->sceneObject().Path() +
               "'");
    // A runtimeOnly field was found but counts as missing, so the pointer is cleared for it too.
    field_ = nullptr;
    return;
  }
  component_ = component;
}

void TrackBinding::Write(const AnimationValue& value) {
  if (broken_) return;
  SceneObject* object = object_.Get();
  if (!object) return;
  if (track_->IsActiveFlag()) {
    // A numeric track can drive the flag as well: its first number counts as true unless it is 0,
    // so a blend from 0 to 1 switches the object on as soon as it leaves 0.
    const bool active = value.kind == AnimationValue::Kind::Flag
                            ? value.flag
                            : !value.numbers.empty() && value.numbers.front() != 0.f;
    if (object->activeSelf() != active) object->SetActive(active);
    return;
  }
  Component* component = component_.Get();
  if (!component || !field_) return;
  AnimatedFieldContext ctx;
  ctx.objectPath = object->Path();
  ctx.component = track_->component;
  ctx.field = track_->field;
  try {
    field_->read(*component, value.ToJson(), ctx);
  } catch (const std::exception& error) {
    LogWarning(std::string("animated field stops: ") + error.what());
    broken_ = true;
  }
}

}  // namespace engine
