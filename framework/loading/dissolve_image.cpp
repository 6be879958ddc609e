/*
 * Draws a raw image as a grid of cells that fade out at different moments as dissolve rises.
 * AppendDrawItems sizes the grid from the placed quad and walks it row by row, asking CellAlpha
 * how much of a cell is left. CellAlpha depends only on the cell's indices, dissolve and edge, so
 * the pattern holds still between frames without stored state. Neighbouring opaque cells join into
 * one quad, partly faded ones get their own, and vanished ones add nothing.
 */
#include "framework/loading/dissolve_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(DissolveImage, engine::RawImage) {
  fields.Field("dissolve", &DissolveImage::dissolve)
      .Field("cellSize", &DissolveImage::cellSize)
      .Field("edge", &DissolveImage::edge);
}

namespace {

constexpr int kBlotchCells = 20;  // cells per side of one blotch of the coarse noise

// A fixed pseudo-random value in [0, 1) for a grid point.
float Hash(int x, int y) {
  // Unsigned arithmetic wraps on overflow, so large or negative coordinates are well defined here.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^ 0x9e3779b9u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // The low 24 bits fit a float exactly, so the quotient stays below 1.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// Smooth value noise over blotches of kBlotchCells cells.
float Blotches(int column, int row) {
  const float x = static_cast<float>(column) / kBlotchCells;
  const float y = static_cast<float>(row) / kBlotchCells;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  // The curve is flat at 0 and 1, so neighbouring blotches meet without a visible crease.
  auto smooth = [](float t) { return t * t * (3.f - 2.f * t); };
  const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
  const float bottom = Hash(x0, y0) + (Hash(x0 + 1, y0) - Hash(x0, y0)) * fx;
  const float top = Hash(x0, y0 + 1) + (Hash(x0 + 1, y0 + 1) - Hash(x0, y0 + 1)) * fx;
  return bottom + (top - bottom) * fy;
}

}  // namespace

float DissolveImage::CellAlpha(int column, int row) const {
  // The weights add up to 1, which keeps the moment within 0..1. The offsets take the grain from
  // grid points far from the blotch corners.
  const float moment = 0.65f * Blotches(column, row) + 0.35f * Hash(column + 7919, row + 104729);
  // The lower bound avoids dividing by zero; an edge of 0 gives an almost hard cut.
  const float fade = std::clamp(edge, 0.001f, 1.f);
  const float start = moment * (1.f - fade);
  return 1.f - std::clamp((dissolve - start) / fade, 0.f, 1.f);
}

void DissolveImage::AppendDrawItems(const engine::GraphicPlacement& placement,
                                    engine::DrawList& list) const {
  const engine::Texture* shown = texture.Get();
  if (!shown || dissolve >= 1.f) return;
  const glm::vec2 origin = placement.corners[0];
  // Corners run bottom-left, top-left, top-right, bottom-right. Working along the two edge vectors
  // keeps the cells aligned with a rotated quad.
  const glm::vec2 across = placement.corners[3] - origin;
  const glm::vec2 up = placement.corners[1] - origin;
  const float width = glm::length(across), height = glm::length(up);
  // At least one pixel per cell, which keeps the divisor positive and bounds the number of quads.
  const float cell = std::max(cellSize * placement.pixelScale, 1.f);
  if (width <= 0.f || height <= 0.f) return;
  // Rounding up keeps the partial cell at the far edge: width 95 with cell 10 gives 10 columns,
  // the last 5 pixels wide.
  const int columns = static_cast<int>(std::ceil(width / cell));
  const int rows = static_cast<int>(std::ceil(height / cell));

  const engine::DrawItem whole = MakeQuad(placement);
  // uvRect counts v from the bottom; draw items count it from the top.
  const float u0 = uvRect.x, u1 = uvRect.x + uvRect.z;
  const float vBottom = 1.f - uvRect.y, vTop = 1.f - (uvRect.y + uvRect.w);
  const auto emit = [&](float x0, float x1, float y0, float y1, float alpha) {
    engine::DrawItem item = whole;
    item.texture = shown;
    item.color.a *= alpha;
    item.corners[0] = origin + across * x0 + up * y0;
    item.corners[1] = origin + across * x0 + up * y1;
    item.corners[2] = origin + across * x1 + up * y1;
    item.corners[3] = origin + across * x1 + up * y0;
    item.uv = {u0 + (u1 - u0) * x0, vBottom + (vTop - vBottom) * y1, u0 + (u1 - u0) * x1,
               vBottom + (vTop - vBottom) * y0};
    list.items.push_back(std::move(item));
  };
  const auto fraction = [](int index, float step, float length) {
    // Clamping ends the last partial cell exactly on the quad's edge.
    return std::min(static_cast<float>(index) * step / length, 1.f);
  };
  for (int row = 0; row < rows; ++row) {
    const float y0 = fraction(row, cell, height), y1 = fraction(row + 1, cell, height);
    int runStart = -1;  // first column of the current run of whole cells
    // One extra column with alpha 0 closes a run that reaches the right edge.
    for (int column = 0; column <= columns; ++column) {
      const float alpha = column < columns ? CellAlpha(column, row) : 0.f;
      if (alpha >= 1.f) {
        if (runStart < 0) runStart = column;
        continue;
      }
      if (runStart >= 0) {
        emit(fraction(runStart, cell, width), fraction(column, cell, width), y0, y1, 1.f);
        runStart = -1;
      }
      if (alpha > 0.f) {
        emit(fraction(column, cell, width), fraction(column + 1, cell, width), y0, y1, alpha);
      }
    }
  }
}
