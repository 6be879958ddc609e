#include "game/items/items_row_layout.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/data/field_table.h"
#include "engine/ui/rect_transform.h"

ENGINE_DEFINE_TYPE(ItemsRowLayout, engine::Behaviour) {
  fields.Field("spacing", &ItemsRowLayout::spacing).Field("rowHeight", &ItemsRowLayout::rowHeight);
}

void ItemsRowLayout::OnLateFrame() {
  auto* row = dynamic_cast<engine::RectTransform*>(&transform());
  if (!row || spacing <= 0.f) return;
  const int across = std::max(1, static_cast<int>(row->rect().size.x / spacing));
  int placed = 0;
  for (int i = 0; i < row->childCount(); ++i) {
    auto* child = dynamic_cast<engine::RectTransform*>(row->GetChild(i));
    if (!child || !child->sceneObject().activeSelf()) continue;
    const glm::vec2 slot(static_cast<float>(placed % across) * spacing,
                         static_cast<float>(placed / across) * rowHeight);
    // Runs every frame: an icon already in its slot is not laid out again.
    if (child->anchoredPosition() != slot) child->SetAnchoredPosition(slot);
    ++placed;
  }
}
