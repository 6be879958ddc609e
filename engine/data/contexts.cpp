#include "engine/data/contexts.h"

#include <vector>

namespace engine {
namespace {

// Whether `value` holds at most `budget` values in all, counted without recursion, so that
// printing it (which recurses) stays shallow.
bool IsSmall(const nlohmann::json& value, int budget) {
  std::vector<const nlohmann::json*> pending{&value};
  while (!pending.empty()) {
    const nlohmann::json* next = pending.back();
    pending.pop_back();
    if (--budget < 0) return false;
    if (next->is_structured()) {
      if (next->size() > static_cast<std::size_t>(budget)) return false;
      for (const auto& item : *next)
        pending.push_back(&item);
    }
  }
  return true;
}

}  // namespace

std::string Excerpt(const nlohmann::json& value) {
  constexpr std::size_t kLongest = 100;
  std::string text;
  if (IsSmall(value, 32)) {
    text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } else {
    text = value.is_array() ? "an array too large to show" : "an object too large to show";
  }
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

std::string LoadContext::Where() const {
  std::string where = file.empty() ? "<data>" : file;
  // A path of a deeply nested object keeps its beginning and its end, so the line stays short.
  constexpr std::size_t kKept = 60;
  std::string path = objectPath;
  if (path.size() > 3 * kKept)
    path = path.substr(0, kKept) + "..." + path.substr(path.size() - kKept);
  if (!path.empty()) where += ": object '" + path + "'";
  if (!component.empty()) where += ", component '" + component + "'";
  if (!field.empty()) where += ", field '" + field + "'";
  return where;
}

void LoadContext::Fail(const std::string& what) const {
  throw DataError(Where() + ": " + what);
}

}  // namespace engine
