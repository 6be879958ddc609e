/*
 * Supplies what concrete graphics share: the colour product and an untextured quad that they
 * complete with their own texture and uv before adding it to the draw list.
 */
#include "engine/ui/graphic.h"

#include "engine/data/field_table.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(Graphic, Behaviour) {
  fields.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Color Modulate(const Color& a, const Color& b, float alpha) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

// Null when the object has a plain transform.
RectTransform* Graphic::rectTransform() const {
  return dynamic_cast<RectTransform*>(&transform());
}

DrawItem Graphic::MakeQuad(const GraphicPlacement& placement) const {
  DrawItem item;
  item.kind = DrawItem::Kind::Quad;
  for (int i = 0; i < 4; ++i)
    item.corners[i] = placement.corners[i];
  // The group alpha scales only the alpha channel; red, green and blue stay unmultiplied by it.
  item.color = Modulate(color, stateTint, placement.alpha);
  return item;
}

}  // namespace engine
