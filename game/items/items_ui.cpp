/*
 * Fills and empties a bar of pooled icons. Create has the pool produce a copy of the prefab under
 * the contents and passes it the item's picture and description; Clear returns the copies.
 */
#include "game/items/items_ui.h"

#include <vector>

#include "engine/data/field_table.h"
#include "game/items/own_item_ui.h"
#include "presentation/pool/object_generator.h"

ENGINE_DEFINE_TYPE(ItemsUI, engine::Behaviour) {
  fields.Field("contents", &ItemsUI::contents).Field("prefab", &ItemsUI::prefab);
}

void ItemsUI::Clear() {
  if (!contents) return;
  // Handing a copy back moves it under the pool, so the children are listed first.
  std::vector<engine::Ref<engine::SceneObject>> icons;
  for (int i = 0; i < contents->childCount(); ++i)
    icons.emplace_back(&contents->GetChild(i)->sceneObject());
  ObjectGenerator* pool = ObjectGenerator::Instance();
  for (const auto& icon : icons) {
    if (icon) pool->UnActiveObject(icon.Get());
  }
  // Catches children the pool left in place. Detaching the first one shortens the list, so index 0
  // is the next each time.
  while (contents->childCount() > 0)
    contents->GetChild(0)->SetParent(nullptr);
}

OwnItemUI* ItemsUI::Create(const ItemBase& data) {
  auto* icon = ObjectGenerator::Instance()->GenerateObject<OwnItemUI>(prefab.Get(), contents.Get());
  if (icon) icon->Initialize(data.Icon(), data.Desc());
  return icon;
}
