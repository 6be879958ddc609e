/*
 * Runs one tint pass for all watched selectables: it returns early while the three counts stand,
 * and otherwise walks the list, tinting live entries and dropping those that are gone.
 */
#include "engine/ui/selectable_tints.h"

#include <memory>
#include <utility>

#include "engine/core/hierarchy_changes.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"

namespace engine {

SelectableTints& AddSelectableTints(Engine& engine) {
  if (SelectableTints* existing = engine.GetSystem<SelectableTints>()) return *existing;
  return engine.AddSystem(std::make_unique<SelectableTints>(), FrameStage::AfterLateFrame);
}

void SelectableTints::Watch(Selectable& selectable) {
  watched_.emplace_back(&selectable);
}

void SelectableTints::OnStage(FrameStage stage) {
  if (stage != FrameStage::AfterLateFrame) return;
  const Counts now{HierarchyChanges(), CanvasGroup::FlagChanges(), Selectable::StateChanges()};
  if (passed_ && now == seen_) return;
  for (std::size_t i = 0; i < watched_.size();) {
    Selectable* selectable = watched_[i].Get();
    if (!selectable) {
      // The last entry fills the gap, so `i` stays put and the moved entry is looked at next.
      watched_[i] = std::move(watched_.back());
      watched_.pop_back();
      continue;
    }
    if (selectable->isLive() && !selectable->IsDestroyRequested()) selectable->Tint();
    ++i;
  }
  // These counts were read before the walk, so a change made during it brings another pass.
  seen_ = now;
  passed_ = true;
}

}  // namespace engine
