#include "game/items/select_item_ui.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/data/field_table.h"
#include "game/trickery/trickery_manager.h"

ENGINE_DEFINE_TYPE(SelectItemUI, engine::Behaviour) {
  fields.Field("button", &SelectItemUI::button)
      .Field("image", &SelectItemUI::image)
      .Field("txtDesc", &SelectItemUI::txtDesc)
      .Field("txtScore", &SelectItemUI::txtScore);
}

void SelectItemUI::OnCreate() {
  if (!button) return;
  engine::Ref<SelectItemUI> self(this);
  button->onClick.AddListener([self] {
    if (self) TrickeryManager::Instance()->GetItem(self->item, self->score);
  });
}

void SelectItemUI::Initialize(const ItemBase& definition) {
  item = definition.ItemType();
  std::string label;
  if (definition.IsMultiplyScore()) {
    score = TrickeryManager::Instance()->score;
    label = "x" + std::to_string(definition.Score());
  } else {
    score = 100 * engine::Engine::Get().random().Range(5, 16);
    label = std::to_string(score);
  }
  if (txtScore) txtScore->text = label;
  if (image) image->sprite = definition.Icon();
  if (txtDesc) txtDesc->text = definition.Desc();
}
