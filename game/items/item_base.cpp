/*
 * Registers ItemBase's private fields by name in the engine's field table; other code reads them
 * through the getters.
 */
#include "game/items/item_base.h"

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(ItemBase, engine::DataAsset) {
  fields.Field("icon", &ItemBase::icon)
      .Field("desc", &ItemBase::desc)
      .Field("isMultiplyScore", &ItemBase::isMultiplyScore)
      .Field("score", &ItemBase::score)
      .Field("itemType", &ItemBase::itemType)
      .Field("maxLevel", &ItemBase::maxLevel);
}
