#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/items/own_item_ui.h"

// The bubble that explains an owned item. Every frame while it has a target, its arrow stands
// at the target's world x (keeping the arrow's own y and z). Shown and hidden by its callers.
class SpeechBubble : public engine::Behaviour {
  ENGINE_TYPE(SpeechBubble)

 public:
  engine::Ref<engine::SceneObject> arrow;
  engine::Ref<engine::Text> txt;
  engine::Ref<engine::SceneObject> Target;  // the icon pointed at, or none

  // None clears the target; an icon becomes the target and its description the text.
  void SetTarget(OwnItemUI* obj);

 protected:
  void OnFrame() override;
};
