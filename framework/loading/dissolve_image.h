#pragma once

#include "engine/ui/image.h"

// A raw image that dissolves away in square cells. Each cell has its own moment in the dissolve
// (a blend of soft blotches and grain, the same for every run), and fades out over `edge` of
// the way around it: at dissolve 0 the whole texture shows, at 1 nothing does. Rows of whole
// cells are drawn as one quad. Without a texture it draws nothing (not even its colour).
class DissolveImage : public engine::RawImage {
  ENGINE_TYPE(DissolveImage)

 public:
  float dissolve = 0.f;   // 0..1: how far the dissolve has gone; animated by the clips
  float cellSize = 10.f;  // canvas units per cell side
  float edge = 0.2f;      // 0..1: the part of the dissolve over which one cell fades

  void AppendDrawItems(const engine::GraphicPlacement& placement,
                       engine::DrawList& list) const override;

  // The alpha of cell (column, row) at `dissolve`, counting rows from the bottom.
  float CellAlpha(int column, int row) const;
};
