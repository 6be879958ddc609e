/*
 * One process-wide count, raised by each noted change and never reset.
 */
#include "engine/core/hierarchy_changes.h"

namespace engine {
namespace {

std::uint64_t g_changes = 0;

}  // namespace

std::uint64_t HierarchyChanges() {
  return g_changes;
}

void NoteHierarchyChange() {
  ++g_changes;
}

}  // namespace engine
