#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"

namespace engine {

// A text laid out by the renderer inside the rect. `fontSize` is in canvas units (the draw item
// carries it in screen pixels). With `richText`, colour tags split it into coloured runs (see
// ParseRichText); otherwise it is shown as written. The runs are worked out once per change of
// the text, its colour, `richText` or `readableOn`, not every frame.
//
// The draw item's runs carry the text's colours (the text colour outside tags); its own colour
// is the tint over them: the state tint with the canvas-group alpha.
class Text : public Graphic {
  ENGINE_TYPE(Text)

 public:
  std::string text;
  float fontSize = 32.f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool bold = false;
  // The colour the text is read against; every colour of the text is made readable on it (at
  // least 4.5:1, see ReadableOn). Alpha 0 (the default): colours are drawn as written.
  Color readableOn{0.f, 0.f, 0.f, 0.f};

  void AppendDrawItems(const GraphicPlacement& placement, DrawList& list) const override;

 private:
  // What the runs were worked out from, and the runs.
  struct ParsedRuns {
    std::string text;
    Color color;
    Color readableOn;
    bool richText = false;
    std::vector<TextRun> runs;
  };
  const std::vector<TextRun>& Runs() const;
  mutable std::optional<ParsedRuns> parsed_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, {engine::TextAnchor::UpperLeft, "UpperLeft"},
                  {engine::TextAnchor::UpperCenter, "UpperCenter"},
                  {engine::TextAnchor::UpperRight, "UpperRight"},
                  {engine::TextAnchor::MiddleLeft, "MiddleLeft"},
                  {engine::TextAnchor::MiddleCenter, "MiddleCenter"},
                  {engine::TextAnchor::MiddleRight, "MiddleRight"},
                  {engine::TextAnchor::LowerLeft, "LowerLeft"},
                  {engine::TextAnchor::LowerCenter, "LowerCenter"},
                  {engine::TextAnchor::LowerRight, "LowerRight"});
