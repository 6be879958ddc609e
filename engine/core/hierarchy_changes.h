#pragma once

#include <cstdint>

namespace engine {

// Counts the changes to what the scenes hold: objects made, placed, moved, reordered,
// (de)activated or removed; components added, enabled, disabled, marked for destruction or
// removed. A search over the scenes that is kept while this count stands gives the answer a
// new search would (tags and fields are not counted: read them at use).
std::uint64_t HierarchyChanges();
void NoteHierarchyChange();

}  // namespace engine
