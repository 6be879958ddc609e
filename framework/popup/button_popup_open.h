#pragma once

#include "engine/core/behaviour.h"
#include "framework/shared_enums.h"

// Opens its popup kind, with no close action, on every click of the Button on its own object
// (bound once, when created; nothing without a Button).
class ButtonPopupOpen : public engine::Behaviour {
  ENGINE_TYPE(ButtonPopupOpen)

 public:
  E_Popup popupType = E_Popup::Null;

 protected:
  void OnCreate() override;
};
