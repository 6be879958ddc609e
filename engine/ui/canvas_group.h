#pragma once

#include <cstdint>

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
  bool blocksRaycasts = true;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);

  // Counts the changes to any group's `interactable` and `ignoreParentGroups`. Together with
  // HierarchyChanges (groups added, enabled, disabled, moved, removed) it tells a selectable
  // whether the groups above it still answer as they did.
  static std::uint64_t FlagChanges();

 private:
  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
