#include "engine/data/contexts.h"

namespace engine {

std::string LoadContext::Where() const {
  std::string where = file.empty() ? "<data>" : file;
  if (!objectPath.empty()) where += ": object '" + objectPath + "'";
  if (!component.empty()) where += ", component '" + component + "'";
  if (!field.empty()) where += ", field '" + field + "'";
  return where;
}

void LoadContext::Fail(const std::string& what) const { throw DataError(Where() + ": " + what); }

}  // namespace engine
