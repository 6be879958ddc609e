#include "game/items/select_item_ui.h"

#include <cstdio>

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
  // Written with snprintf: GCC 12 at -O3 warns falsely on building these strings by operators.
  char label[24];
  if (definition.IsMultiplyScore()) {
    score = TrickeryManager::Instance()->score;
    std::snprintf(label, sizeof label, "x%d", definition.Score());
  } else {
    score = 100 * engine::Engine::Get().random().Range(5, 16);
    std::snprintf(label, sizeof label, "%d", score);
  }
  if (txtScore) txtScore->text = label;
  if (image) image->sprite = definition.Icon();
  if (txtDesc) txtDesc->text = definition.Desc();
}
