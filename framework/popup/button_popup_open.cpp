/*
 * Ties the button's click to the popup manager at creation; the kind is read when the click
 * arrives, so a popupType changed later counts from the next click.
 */
#include "framework/popup/button_popup_open.h"

#include "engine/data/field_table.h"
#include "engine/ui/button.h"
#include "framework/popup/popup_manager.h"

ENGINE_DEFINE_TYPE(ButtonPopupOpen, engine::Behaviour) {
  fields.Field("popupType", &ButtonPopupOpen::popupType);
}

void ButtonPopupOpen::OnCreate() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<ButtonPopupOpen> self(this);
  button->onClick.AddListener([self] {
    if (self) PopupManager::Instance()->Open(self->popupType, nullptr);
  });
}
