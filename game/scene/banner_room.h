#pragma once

#include "engine/core/behaviour.h"

// Sits on a canvas beside its ReferenceFit and tells the fit how tall the smart banner along the
// screen's bottom is for each screen, so that the fit keeps the layout clear of it. Nothing
// without a ReferenceFit.
class BannerRoom : public engine::Behaviour {
  ENGINE_TYPE(BannerRoom)

 protected:
  void OnEnable() override;
};
