#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/data/data_asset.h"
#include "engine/render/sprite.h"
#include "game/items/item_type_enum.h"

// One item kind's definition, a data asset authored under data/items/. Read-only in code.
class ItemBase : public engine::DataAsset {
  ENGINE_TYPE(ItemBase)

 public:
  engine::Sprite* Icon() const { return icon.Get(); }  // on the offer card and in the bar
  const std::string& Desc() const { return desc; }     // on the card and in the bubble
  // True: the card is worth the current score; false: a random 500..1500.
  bool IsMultiplyScore() const { return isMultiplyScore; }
  int Score() const { return score; }  // a multiplier card's number after "x"; else unused
  ItemTypeEnum ItemType() const { return itemType; }
  int MaxLevel() const { return maxLevel; }  // carried by the data; nothing consults it

 private:
  engine::Ref<engine::Sprite> icon;
  std::string desc;
  bool isMultiplyScore = false;
  int score = 0;
  ItemTypeEnum itemType = ItemTypeEnum::Speed;
  int maxLevel = 0;
};
