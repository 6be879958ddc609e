#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/items/item_base.h"
#include "game/items/own_item_ui.h"

// The owned-items bar: one icon per taken item, in the order taken, each a copy of `prefab`
// from the object pool under `contents`.
class ItemsUI : public engine::Behaviour {
  ENGINE_TYPE(ItemsUI)

 public:
  engine::Ref<engine::Transform> contents;  // parent of the icons
  engine::Ref<engine::SceneObject> prefab;  // the template of one icon (carries an OwnItemUI)

  // Hands every icon back to the pool and detaches whatever is left: the bar is empty.
  void Clear();
  // Adds an icon for `data` at the end of the bar; answers it (none when the pool made none).
  OwnItemUI* Create(const ItemBase& data);
};
