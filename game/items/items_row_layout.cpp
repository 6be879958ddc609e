/*
 * Places a rect's active children in rows, redoing the work only when something it depends on has
 * changed. Each late frame compares the engine's hierarchy count with the one the child list was
 * made at, then compares a key of count, size and fields with the last layout. When the key
 * differs, GridFor picks the scale and slots, and the loop writes positions and scales.
 */
#include "game/items/items_row_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/hierarchy_changes.h"
#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"
#include "engine/ui/rect_transform.h"

ENGINE_DEFINE_TYPE(ItemsRowLayout, engine::Behaviour) {
  fields.Field("spacing", &ItemsRowLayout::spacing)
      .Field("rowHeight", &ItemsRowLayout::rowHeight)
      .Field("minScale", &ItemsRowLayout::minScale);
}

namespace {

// At least one slot, even when the length is shorter than a slot, so later divisions by the slots
// across never divide by zero. The slot must be positive.
int SlotsIn(float length, float slot) {
  return std::max(1, static_cast<int>(std::floor(length / slot)));
}

}  // namespace

// Tries one row, then two and so on, until the count fits. With 80-unit slots, a 400 by 80 rect
// and 12 children, one row holds 5; two rows give scale 0.5, 10 across and 20 places, so the
// result is {0.5, 10, 2}.
ItemsRowLayout::Grid ItemsRowLayout::GridFor(int count, float width, float height) const {
  const float smallest = std::clamp(minScale, 0.01f, 1.f);
  for (int rows = 1;; ++rows) {
    const float scale =
        rows == 1 ? 1.f : std::min(1.f, height / (rowHeight * static_cast<float>(rows)));
    // More rows mean a smaller scale, so this limit ends the search; the grid then holds what fits
    // at the smallest scale, perhaps fewer than the count.
    if (scale < smallest) {
      return {smallest, SlotsIn(width, spacing * smallest), SlotsIn(height, rowHeight * smallest)};
    }
    const int across = SlotsIn(width, spacing * scale);
    if (across * rows >= count) return {scale, across, rows};
  }
}

void ItemsRowLayout::ListChildren() {
  listed_ = true;
  listedAt_ = engine::HierarchyChanges();
  row_ = dynamic_cast<engine::RectTransform*>(&transform());
  children_.clear();
  if (!row_) return;
  for (int i = 0; i < row_->childCount(); ++i) {
    auto* child = dynamic_cast<engine::RectTransform*>(row_->GetChild(i));
    if (child && child->sceneObject().activeSelf()) children_.push_back(child);
  }
}

void ItemsRowLayout::OnLateFrame() {
  const std::uint64_t changes = engine::HierarchyChanges();
  if (!listed_ || listedAt_ != changes) ListChildren();
  if (!row_ || spacing <= 0.f || rowHeight <= 0.f) return;
  const Key key{changes, row_->rect().size, spacing, rowHeight, minScale};
  if (laidOut_ == key) return;
  laidOut_ = key;
  const int count = static_cast<int>(children_.size());
  const glm::vec2 size = key.size;
  const Grid grid = GridFor(count, size.x, size.y);
  const int shown = std::min(count, grid.across * grid.rows);
  const int hidden = count - shown;
  // Rounds up, so 12 children at 10 across use (12 + 9) / 10 = 2 rows.
  const int usedRows = (shown + grid.across - 1) / std::max(1, grid.across);
  // Two rows of 40 scaled units stand at 20 and -20, centred on the anchor line.
  const float top = static_cast<float>(usedRows - 1) * 0.5f * rowHeight * grid.scale;
  for (int i = 0; i < count; ++i) {
    // Negative for the earliest children when not all fit; those go one rect height up.
    const int place = i - hidden;
    const glm::vec2 slot =
        place < 0
            ? glm::vec2(0.f, size.y)
            : glm::vec2(static_cast<float>(place % grid.across) * spacing * grid.scale,
                        top - static_cast<float>(place / grid.across) * rowHeight * grid.scale);
    engine::RectTransform& child = *children_[static_cast<std::size_t>(i)];
    const glm::vec3 scale(grid.scale, grid.scale, 1.f);
    // An icon already in its slot is not moved (a move would mark its pose changed).
    if (child.anchoredPosition() != slot) child.SetAnchoredPosition(slot);
    if (child.localScale() != scale) child.SetLocalScale(scale);
  }
}
