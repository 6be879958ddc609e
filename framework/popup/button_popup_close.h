#pragma once

#include "engine/core/behaviour.h"

// A button inside a popup template: every click of the Button on its own object makes the
// nearest Popup above it close itself (OnPopupClose, which acts only while that popup is on
// top). Bound once, when created; nothing without a Button or a Popup above.
class ButtonPopupClose : public engine::Behaviour {
  ENGINE_TYPE(ButtonPopupClose)

 protected:
  void OnCreate() override;
};
