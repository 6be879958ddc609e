#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Names of an enumeration's members, for data files and dumps. Specialise with ENGINE_ENUM_NAMES.
template <class E>
struct EnumNames;

template <class E>
const char* EnumName(E value) {
  for (const auto& [member, name] : EnumNames<E>::Get()) {
    if (member == value) return name;
  }
  return nullptr;
}

template <class E>
bool EnumFromName(std::string_view text, E& value) {
  for (const auto& [member, name] : EnumNames<E>::Get()) {
    if (text == name) {
      value = member;
      return true;
    }
  }
  return false;
}

}  // namespace engine

// Use at namespace scope outside any namespace:
// ENGINE_ENUM_NAMES(game::E_SFX, {game::E_SFX::Null, "Null"}, ...)
#define ENGINE_ENUM_NAMES(E, ...)                                             \
  template <>                                                                 \
  struct engine::EnumNames<E> {                                               \
    static const std::vector<std::pair<E, const char*>>& Get() {              \
      static const std::vector<std::pair<E, const char*>> names{__VA_ARGS__}; \
      return names;                                                           \
    }                                                                         \
  }
