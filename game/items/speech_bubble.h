#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/items/own_item_ui.h"

// The bubble that explains an owned item. Every frame while it has a target, the bubble moves
// sideways over the target as far as it can while staying `screenMargin` canvas units inside
// its parent's rect, and its arrow stands at the centre x of the target's rect (kept
// `arrowInset` units inside the bubble's ends; the arrow keeps its own y and z). Shown and
// hidden by its callers.
class SpeechBubble : public engine::Behaviour {
  ENGINE_TYPE(SpeechBubble)

 public:
  engine::Ref<engine::SceneObject> arrow;
  engine::Ref<engine::Text> txt;
  engine::Ref<engine::SceneObject> Target;  // the icon pointed at, or none
  float screenMargin = 12.f;
  float arrowInset = 28.f;

  // None clears the target; an icon becomes the target and its description the text.
  void SetTarget(OwnItemUI* obj);

 protected:
  void OnFrame() override;
};
