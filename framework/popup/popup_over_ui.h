#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

// A sub-canvas inside a popup template drawn just above the current popup: when enabled, its
// canvas takes the current popup's order + 1 (nothing while no popup is open). A copy enabled
// by the pool before Open pushed its popup takes the order of the popup beneath.
class PopupOverUI : public engine::Behaviour {
  ENGINE_TYPE(PopupOverUI)

 public:
  engine::Ref<engine::Canvas> canvas;  // added to its own object by the creation hook

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

// A world renderer (the engine's sprite renderer stands for a particle renderer) drawn in the
// current popup's order when enabled; nothing while no popup is open.
class PopupOverParticle : public engine::Behaviour {
  ENGINE_TYPE(PopupOverParticle)

 public:
  engine::Ref<engine::SpriteRenderer> particle;  // its own object's, fetched at creation

 protected:
  void OnCreate() override;
  void OnEnable() override;
};
