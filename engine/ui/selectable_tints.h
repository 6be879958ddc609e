#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class Selectable;

// Writes the state tints of the live selectables at FrameStage::AfterLateFrame, in a frame in
// which a selectable's settings or pointer state (Selectable::StateChanges), a canvas group's
// flags (CanvasGroup::FlagChanges) or the scenes (HierarchyChanges) changed since its last pass;
// in any other frame it compares three counts and is done. A selectable joins as it is created;
// a pass skips those that are not live and drops those that are gone.
class SelectableTints : public EngineSystem {
 public:
  void OnStage(FrameStage stage) override;
  // Call once for each selectable.
  void Watch(Selectable& selectable);

 private:
  struct Counts {
    std::uint64_t hierarchy = 0;
    std::uint64_t groups = 0;
    std::uint64_t selectables = 0;
    bool operator==(const Counts&) const = default;
  };

  std::vector<Ref<Selectable>> watched_;  // in no particular order
  Counts seen_;
  bool passed_ = false;
};

// The engine's tint pass, added at FrameStage::AfterLateFrame on first call.
SelectableTints& AddSelectableTints(Engine& engine);

}  // namespace engine
