/*
 * Logs an error and ends the program when a type declares a field under a name the data format
 * reserves.
 */
#include "engine/data/field_table.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

void CheckFieldName(const TypeInfo& type, const std::string& field, bool isDataAsset) {
  if (field != "type" && !(isDataAsset && field == "name")) return;
  LogError("type '" + type.Name() + "' declares a field named '" + field +
           "', a key of the data format: give the field another name");
  std::abort();
}

}  // namespace engine
