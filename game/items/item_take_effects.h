#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/items/own_item_ui.h"
#include "game/items/select_item_ui.h"

// What taking a card shows, for the eye only: a copy of the card's icon flies from the card to
// the item's new icon in the owned-items bar (which stays see-through until the copy lands), and
// "+N" rises towards the score from below it, right-aligned with its digits, and has faded out
// before it would meet them. Both are effects of EffectManager under the
// popups; nothing here touches the game's state, its random source or its timing.
class ItemTakeEffects : public engine::Behaviour {
  ENGINE_TYPE(ItemTakeEffects)

 public:
  engine::Ref<engine::SceneObject> flyingIcon;    // template: an Image, pivot at its centre
  engine::Ref<engine::SceneObject> pointsLabel;   // template: a Text, pivot at its centre
  engine::Ref<engine::RectTransform> scoreLabel;  // where the points go
  float flightSeconds = 0.55f;                    // game seconds of the icon's flight
  float riseSeconds = 0.7f;                       // game seconds of the points' rise
  float riseFrom = 72.f;  // canvas units under the score's centre where the points start
  float riseTo = 54.f;    // canvas units under the score's centre where they end, faded out

  // `card` is the card taken (none: no flight), `icon` the bar's new icon for it (none: no
  // flight), `gained` the points it gave (0: nothing rises).
  void Play(const SelectItemUI* card, OwnItemUI* icon, int gained);

 private:
  // Waits for the end of the frame, when the bar has laid the new icon out, then flies from `from`
  // (world) to it.
  engine::Routine FlyToBar(glm::vec3 from, glm::vec3 fromScale, engine::Ref<OwnItemUI> icon);
  void RisePoints(int gained);
};
