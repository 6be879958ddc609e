#include "engine/ui/text.h"

#include "engine/data/field_table.h"
#include "engine/ui/rich_text.h"

namespace engine {

ENGINE_DEFINE_TYPE(Text, Graphic) {
  fields.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("bold", &Text::bold);
}

void Text::AppendDrawItems(const GraphicPlacement& placement, DrawList& list) const {
  if (text.empty()) return;
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  for (int i = 0; i < 4; ++i)
    item.corners[i] = placement.corners[i];
  item.color = Modulate(Color{}, stateTint, placement.alpha);
  if (richText) {
    item.runs = ParseRichText(text, color);
  } else {
    item.runs.push_back({text, color});
  }
  item.fontSize = fontSize * placement.pixelScale;
  item.alignment = alignment;
  item.bold = bold;
  list.items.push_back(std::move(item));
}

}  // namespace engine
