#pragma once

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"

namespace render_test {

// An upright quad item from its bottom-left to its top-right corner (screen pixels, y up),
// textured when `texture` is set.
inline engine::DrawItem UprightItem(glm::vec2 low, glm::vec2 high, engine::Color color,
                                    const engine::Texture* texture = nullptr) {
  engine::DrawItem item;
  item.corners[0] = low;
  item.corners[1] = {low.x, high.y};
  item.corners[2] = high;
  item.corners[3] = {high.x, low.y};
  item.color = color;
  item.texture = texture;
  return item;
}

}  // namespace render_test
