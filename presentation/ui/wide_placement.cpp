/*
 * Switches a rect between two layouts: enabling walks up the parents to the nearest ReferenceFit
 * and passes its wide flag to Place, which writes either the fields' layout or the saved one.
 */
#include "presentation/ui/wide_placement.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/data/field_table.h"
#include "engine/ui/rect_transform.h"
#include "presentation/ui/reference_fit.h"

ENGINE_DEFINE_TYPE(WidePlacement, engine::Behaviour) {
  fields.Field("anchorMin", &WidePlacement::anchorMin)
      .Field("anchorMax", &WidePlacement::anchorMax)
      .Field("pivot", &WidePlacement::pivot)
      .Field("sizeDelta", &WidePlacement::sizeDelta)
      .Field("anchoredPosition", &WidePlacement::anchoredPosition)
      .Field("keepsSize", &WidePlacement::keepsSize);
}

void WidePlacement::OnEnable() {
  for (engine::Transform* up = transform().parent(); up; up = up->parent()) {
    if (auto* fit = up->sceneObject().GetComponent<ReferenceFit>()) {
      Place(fit->IsWide());
      return;
    }
  }
}

void WidePlacement::Place(bool wide) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  // placed_ starts at -1, which matches neither 1 nor 0, so the first call goes through; later
  // calls for the same place change nothing.
  if (!rect || placed_ == (wide ? 1 : 0)) return;
  // Must come before the setters below, or the saved layout would hold the wide values and the way
  // back would be lost.
  if (!made_) {
    made_ = Layout{rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->sizeDelta(),
                   rect->anchoredPosition()};
  }
  const Layout& to =
      wide ? Layout{anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition} : *made_;
  rect->SetAnchorMin(to.anchorMin);
  rect->SetAnchorMax(to.anchorMax);
  rect->SetPivot(to.pivot);
  if (!keepsSize) rect->SetSizeDelta(to.sizeDelta);
  rect->SetAnchoredPosition(to.anchoredPosition);
  placed_ = wide ? 1 : 0;
}
