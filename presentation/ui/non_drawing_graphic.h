#pragma once

#include "engine/ui/graphic.h"

// A graphic that draws nothing: it only catches the pointer over its rect (as a ray-cast target),
// for an area that takes taps or drags without showing anything.
class NonDrawingGraphic : public engine::Graphic {
  ENGINE_TYPE(NonDrawingGraphic)

 public:
  void AppendDrawItems(const engine::GraphicPlacement& placement,
                       engine::DrawList& list) const override;
};
