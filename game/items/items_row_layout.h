#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"

namespace engine {
class RectTransform;
}

// Lays the active children of its rect out in rows, in the order they stand: left to right,
// the first row at the top, the rows centred on the rect's middle. While they fit in one row,
// each stands at its own size in a slot `spacing` wide; when there are more, slots and children
// shrink together (to no less than `minScale`) until all fit within the rect's height, so the
// rows never grow beyond it. Past what fits at `minScale`, the newest children are shown and the
// older ones stand above the rect (a mask on it hides them). The children are expected to anchor
// and pivot at their left middle. Units are canvas units.
//
// The layout runs in the late frame, once the scenes' hierarchy (children added, removed,
// reordered, shown or hidden), the rect's size or the fields have changed since the last one:
// a child moved by other code in between stays where it was put until then.
class ItemsRowLayout : public engine::Behaviour {
  ENGINE_TYPE(ItemsRowLayout)

 public:
  float spacing = 80.f;
  float rowHeight = 80.f;
  float minScale = 0.3f;

  // How `count` children are laid out in a rect of `size`: their scale, the slots across a
  // row and the rows that fit.
  struct Grid {
    float scale = 1.f;
    int across = 1;
    int rows = 1;
  };
  Grid GridFor(int count, float width, float height) const;

 protected:
  void OnLateFrame() override;

 private:
  // Lists the row's active rect children; kept while the scenes' hierarchy stands.
  void ListChildren();

  // What the children were last laid out for: the hierarchy's count, the rect's size and the
  // fields.
  struct Key {
    std::uint64_t changes = 0;
    glm::vec2 size{0.f};
    float spacing = 0.f;
    float rowHeight = 0.f;
    float minScale = 0.f;
    bool operator==(const Key&) const = default;
  };

  engine::RectTransform* row_ = nullptr;
  std::vector<engine::RectTransform*> children_;
  std::uint64_t listedAt_ = 0;
  bool listed_ = false;
  std::optional<Key> laidOut_;
};
