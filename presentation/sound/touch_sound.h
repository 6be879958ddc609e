#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"
#include "framework/shared_enums.h"

// Plays `soundKey` through the sound manager when its object is tapped or clicked.
class TouchSound : public engine::Behaviour, public engine::PointerClickHandler {
  ENGINE_TYPE(TouchSound)

 public:
  E_SFX soundKey = E_SFX::Null;
  void OnPointerClick(const engine::PointerEvent& event) override;
};

// Plays `sfxType` through the sound manager when its object is tapped or clicked.
class ButtonSFXPlay : public engine::Behaviour, public engine::PointerClickHandler {
  ENGINE_TYPE(ButtonSFXPlay)

 public:
  E_SFX sfxType = E_SFX::Null;
  void OnPointerClick(const engine::PointerEvent& event) override;
};
