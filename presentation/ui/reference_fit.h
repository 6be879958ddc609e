#pragma once

#include "engine/core/behaviour.h"

// Sits on a root canvas beside its CanvasScaler and keeps the scaler's whole reference
// resolution on screen: on a screen narrower than the reference's aspect (a tall phone) the
// scaler matches the width, otherwise the height. So a layout made for the reference neither
// runs off the sides of a tall screen nor off the top of a wide one. Applied when enabled and
// whenever the canvas is resized; nothing without a CanvasScaler and a Canvas.
class ReferenceFit : public engine::Behaviour {
  ENGINE_TYPE(ReferenceFit)

 protected:
  void OnEnable() override { Apply(); }
  void OnRectResized() override { Apply(); }

 private:
  void Apply();
};
