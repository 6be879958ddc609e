#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/items/item_base.h"

// One card of the item offer. A click takes the card's item with the card's points
// (TrickeryManager::GetItem); the click is bound once, when the card is created.
class SelectItemUI : public engine::Behaviour {
  ENGINE_TYPE(SelectItemUI)

 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> txtDesc;
  engine::Ref<engine::Text> txtScore;
  ItemTypeEnum item = ItemTypeEnum::Speed;  // the kind on offer; set by Initialize
  int score = 0;                            // the points the card is worth; set by Initialize

  // Fills the card: a multiplier card is worth the current score and shows "x<Score>"; any
  // other is worth 100 * a uniform integer in [5, 16) from the engine's random, shown as is.
  void Initialize(const ItemBase& definition);

 protected:
  void OnCreate() override;
};
