/*
 * Turns a text component into one draw item. Runs splits the text into coloured runs and keeps
 * them beside the inputs they came from, and AppendDrawItems puts them in the item with the
 * corners, tint and size.
 */
#include "engine/ui/text.h"

#include "engine/data/field_table.h"
#include "engine/ui/readable_color.h"
#include "engine/ui/rich_text.h"

namespace engine {

ENGINE_DEFINE_TYPE(Text, Graphic) {
  fields.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("bold", &Text::bold)
      .Field("readableOn", &Text::readableOn);
}

const std::vector<TextRun>& Text::Runs() const {
  // The inputs are public fields that can be written without a call, so they are compared with the
  // kept copies each time.
  if (!parsed_ || parsed_->richText != richText || parsed_->color != color ||
      parsed_->text != text || parsed_->readableOn != readableOn) {
    std::vector<TextRun> runs;
    if (richText) {
      runs = ParseRichText(text, color);
    } else {
      runs.push_back({text, color});
    }
    if (readableOn.a > 0.f) {
      for (TextRun& run : runs)
        run.color = ReadableOn(run.color, readableOn);
    }
    parsed_ = ParsedRuns{text, color, readableOn, richText, std::move(runs)};
  }
  return parsed_->runs;
}

void Text::AppendDrawItems(const GraphicPlacement& placement, DrawList& list) const {
  if (text.empty()) return;
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  for (int i = 0; i < 4; ++i)
    item.corners[i] = placement.corners[i];
  item.color = Modulate(Color{}, stateTint, placement.alpha);
  item.runs = list.TakeRuns();
  item.runs = Runs();
  // A fontSize of 32 at a pixelScale of 1.5 is drawn at 48 pixels.
  item.fontSize = fontSize * placement.pixelScale;
  item.alignment = alignment;
  item.bold = bold;
  list.items.push_back(std::move(item));
}

}  // namespace engine
