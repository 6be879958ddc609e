/*
 * Sets a rect's width from its parent's size and the camera's column, through sizeDelta, and
 * leaves the height alone.
 */
#include "game/items/column_fit.h"

#include <algorithm>

#include "engine/data/field_table.h"
#include "engine/ui/rect_transform.h"

ENGINE_DEFINE_TYPE(ColumnFit, engine::Behaviour) {
  fields.Field("column", &ColumnFit::column).Field("margin", &ColumnFit::margin);
}

void ColumnFit::Fit() {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
  if (!parent) return;
  const glm::vec2 room = parent->rect().size;
  float width = room.x;
  if (column && column->widestAspect > 0.f) width = std::min(width, room.y * column->widestAspect);
  // The rect is its anchor box (the parent's width) plus sizeDelta.
  const float stretch = (rect->anchorMax().x - rect->anchorMin().x) * room.x;
  // With a 1600 by 900 parent, aspect 1, margin 40 and anchors across the full width, this is 900
  // - 40 - 1600 = -740.
  const glm::vec2 wanted(width - margin - stretch, rect->sizeDelta().y);
  // Writing only a changed value lets the Fit that follows a resize come to rest.
  if (rect->sizeDelta() != wanted) rect->SetSizeDelta(wanted);
}
