#include "game/items/select_item_ui.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/data/field_table.h"
#include "game/turn/running_game.h"

namespace {

// A card that does not multiply is worth kPointStep times a whole number in [kFewestSteps,
// kMostSteps].
constexpr int kPointStep = 100;
constexpr int kFewestSteps = 5;
constexpr int kMostSteps = 15;

}  // namespace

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
    if (self) running_game::GetItem(self->item, self->score);
  });
}

void SelectItemUI::Initialize(const ItemBase& definition) {
  item = definition.ItemType();
  // Written with snprintf: GCC 12 at -O3 warns falsely on building these strings by operators.
  char label[24];
  if (definition.IsMultiplyScore()) {
    score = running_game::Score();
    std::snprintf(label, sizeof label, "x%d", definition.Score());
  } else {
    score = kPointStep * engine::Engine::Get().random().Range(kFewestSteps, kMostSteps + 1);
    std::snprintf(label, sizeof label, "%d", score);
  }
  if (txtScore) txtScore->text = label;
  if (image) image->sprite = definition.Icon();
  if (txtDesc) txtDesc->text = definition.Desc();
}
