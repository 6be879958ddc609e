#pragma once

namespace engine {

class SceneObject;

// How deep objects may nest: a root is at depth 1, its children at depth 2. Loading, cloning and
// dumping walk hierarchies by recursion, so each refuses one deeper than this instead of running
// out of stack. Far above any hierarchy a scene needs.
inline constexpr int kMaxObjectDepth = 256;

// The depth of `object` in its hierarchy: 1 for a root.
int DepthOf(const SceneObject& object);
// The levels of the subtree under `object`, itself included: 1 without children. Counted without
// recursion, so any hierarchy can be measured.
int SubtreeDepth(const SceneObject& object);

}  // namespace engine
