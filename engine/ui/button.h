#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_action.h"

namespace engine {

// Calls its onClick listeners when clicked while interactable.
class Button : public Selectable, public PointerClickHandler {
  ENGINE_TYPE(Button)

 public:
  UiAction<> onClick;
  // Enter presses it when no control has the key focus (see KeyFocus); default false.
  bool isDefault = false;

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
