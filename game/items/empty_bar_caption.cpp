/*
 * Shows a caption while a row has no active child, and skips the scan as long as the change count
 * and both references match the last look.
 */
#include "game/items/empty_bar_caption.h"

#include "engine/core/hierarchy_changes.h"
#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(EmptyBarCaption, engine::Behaviour) {
  fields.Field("row", &EmptyBarCaption::row).Field("caption", &EmptyBarCaption::caption);
}

void EmptyBarCaption::Refresh() {
  if (!caption) return;
  // Before the first look lastLook_ is empty and equals no Look, so that call goes on to scan.
  if (lastLook_ == Look{engine::HierarchyChanges(), row.Get(), caption.Get()}) return;
  bool empty = true;
  for (int i = 0; row && empty && i < row->childCount(); ++i)
    empty = !row->GetChild(i)->sceneObject().activeSelf();
  if (caption->activeSelf() != empty) caption->SetActive(empty);
  // Counted after the caption's own change, which is this look's.
  lastLook_ = Look{engine::HierarchyChanges(), row.Get(), caption.Get()};
}
