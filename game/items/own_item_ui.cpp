/*
 * Holds one icon's picture and description, and forwards its button's clicks to the running game.
 */
#include "game/items/own_item_ui.h"

#include "engine/data/field_table.h"
#include "game/turn/running_game.h"

ENGINE_DEFINE_TYPE(OwnItemUI, engine::Behaviour) {
  fields.Field("image", &OwnItemUI::image).Field("button", &OwnItemUI::button);
}

void OwnItemUI::OnCreate() {
  if (!button) return;
  // The listener keeps a reference it can test at click time, not a bare this.
  engine::Ref<OwnItemUI> self(this);
  button->onClick.AddListener([self] {
    if (self) running_game::OnClickItem(self.Get());
  });
}

void OwnItemUI::Initialize(engine::Sprite* sprite, const std::string& txt) {
  if (image) image->sprite = sprite;
  strDesc_ = txt;
}
