/*
 * Appends a line for an event to the shared log, or does nothing while no log is set.
 */
#include "tests/engine/ui/pointer_log.h"

#include "engine/data/field_table.h"

namespace ui_test {

ENGINE_DEFINE_TYPE(PointerLog, engine::Behaviour) {}

void PointerLog::Write(const char* event) {
  if (log) log->push_back(name() + "." + event);
}

}  // namespace ui_test
