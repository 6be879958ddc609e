#pragma once

#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/data/data_error.h"

namespace engine {

class Object;
class TypeInfo;

// A short, one-line picture of a value for an error message: at most about 100 characters, and
// a value nested too deeply or too large to show is summarised instead of printed.
std::string Excerpt(const nlohmann::json& value);

// Where a load is, so every error can say exactly which file, object, component and field.
class LoadContext {
 public:
  virtual ~LoadContext() = default;

  // Resolves a reference text ("#/Root/Child", "#/Root/Child:Type", "asset:path") to an object
  // of `expected` type; a reference to an object stands for its first component of that type.
  virtual Object* Resolve(const std::string& reference, const TypeInfo& expected) = 0;

  [[noreturn]] void Fail(const std::string& what) const;
  std::string Where() const;

  std::string file;
  std::string objectPath;
  std::string component;
  std::string field;
};

// Turns references back into their text for a readable dump.
class DumpContext {
 public:
  virtual ~DumpContext() = default;
  virtual nlohmann::json Describe(const Object* object) = 0;
};

// Old-to-new map of a clone: references found here are redirected to the copies; the rest stay.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  Object* Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
