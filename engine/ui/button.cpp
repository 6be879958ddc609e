/*
 * Turns a pointer click into an onClick call only if the button is interactable at that moment.
 */
#include "engine/ui/button.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Button, Selectable) {
  fields.Field("isDefault", &Button::isDefault);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
