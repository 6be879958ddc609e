#pragma once

#include "engine/core/behaviour.h"

namespace engine {

// Settings for an object and everything below it. Alphas multiply down the hierarchy;
// `interactable` false makes the selectables below not respond; `blocksRaycasts` false lets
// the pointer pass through the graphics below as if they were not there. With
// `ignoreParentGroups` the groups above this one no longer count. A disabled group counts as
// none.
class CanvasGroup : public Behaviour {
  ENGINE_TYPE(CanvasGroup)

 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
