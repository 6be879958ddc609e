/*
 * Measures hierarchies for the nesting limit by loops alone: one walks up the parents, the other
 * down an explicit stack.
 */
#include "engine/data/nesting.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

int DepthOf(const SceneObject& object) {
  int depth = 1;
  for (const SceneObject* above = object.parent(); above; above = above->parent())
    ++depth;
  return depth;
}

int SubtreeDepth(const SceneObject& object) {
  int deepest = 0;
  // Each entry pairs an object with its level; the order of visits does not matter to the maximum.
  std::vector<std::pair<const SceneObject*, int>> pending{{&object, 1}};
  while (!pending.empty()) {
    const auto [next, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (const auto& child : next->children())
      pending.emplace_back(child.get(), depth + 1);
  }
  return deepest;
}

}  // namespace engine
