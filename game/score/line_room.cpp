/*
 * Closes up a popup's layout when its optional line is hidden and opens it again when the line
 * returns. OnCreate records the layout with the line shown, and Apply works from those records.
 */
#include "game/score/line_room.h"

#include "engine/data/field_table.h"

namespace {

std::vector<float> AnchoredYs(const std::vector<engine::Ref<engine::RectTransform>>& rects) {
  std::vector<float> ys;
  for (const auto& rect : rects)
    ys.push_back(rect ? rect->anchoredPosition().y : 0.f);
  return ys;
}

void MoveTo(const std::vector<engine::Ref<engine::RectTransform>>& rects,
            const std::vector<float>& ys, float shift) {
  for (std::size_t i = 0; i < rects.size() && i < ys.size(); ++i) {
    if (!rects[i]) continue;
    rects[i]->SetAnchoredPosition({rects[i]->anchoredPosition().x, ys[i] + shift});
  }
}

}  // namespace

ENGINE_DEFINE_TYPE(LineRoom, engine::Behaviour) {
  fields.Field("line", &LineRoom::line)
      .Field("panel", &LineRoom::panel)
      .Field("above", &LineRoom::above)
      .Field("below", &LineRoom::below)
      .Field("room", &LineRoom::room);
}

void LineRoom::OnCreate() {
  if (panel) panelHeight_ = panel->sizeDelta().y;
  aboveY_ = AnchoredYs(above);
  belowY_ = AnchoredYs(below);
}

void LineRoom::Apply() {
  if (!line) return;
  const int shown = line->activeSelf() ? 1 : 0;
  // Starts at -1, so the first call gets past this check.
  if (shown == applied_) return;
  applied_ = shown;
  // With a room of 40 and the line hidden, half is 20: the panel loses 40, the rects above drop 20
  // and those below rise 20.
  const float half = shown ? 0.f : room * 0.5f;
  if (panel) panel->SetSizeDelta({panel->sizeDelta().x, panelHeight_ - 2.f * half});
  // Shifts start from the recorded positions, so repeated toggles do not add up.
  MoveTo(above, aboveY_, -half);
  MoveTo(below, belowY_, half);
}
