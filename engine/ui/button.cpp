#include "engine/ui/button.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Button, Selectable) {}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
