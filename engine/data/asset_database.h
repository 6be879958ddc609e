#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/type_info.h"

namespace engine {

// Assets by path: templates ("<path>.template.json", a scene object hierarchy that is only
// cloned), data assets ("<path>.asset.json") and whatever the registered loaders read (sounds,
// images). Paths are relative to the asset root and written without extension.
class AssetDatabase {
 public:
  using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file)>;

  explicit AssetDatabase(std::filesystem::path root);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // `extension` includes the dot: ".wav". Files are tried in registration order.
  void RegisterLoader(std::string extension, Loader loader);

  // The asset at `path`, loaded on first use; none (and a logged error) when it is missing or
  // broken. LoadOrThrow raises the DataError instead.
  Object* Load(const std::string& path);
  Object* LoadOrThrow(const std::string& path);
  template <class T>
  T* Load(const std::string& path) {
    Object* object = Load(path);
    return object && object->Type().IsA(T::StaticType()) ? static_cast<T*>(object) : nullptr;
  }
  // Keeps an object made in code under `path`, as if it had been loaded from there.
  Object* Add(const std::string& path, std::unique_ptr<Object> object);
  void Unload(const std::string& path);
  bool IsLoaded(const std::string& path) const { return entries_.count(path) != 0; }

  // The path an asset was loaded from; empty for objects that are not assets.
  std::string PathOf(const Object* object) const;

  // Loads every data asset under <root>/<folder>; answers the number loaded. A broken file
  // raises DataError.
  int LoadAllDataAssets(const std::string& folder = "data");

  // Loaded assets of a type, in the order they were loaded.
  std::vector<Object*> FindAll(const TypeInfo& type) const;
  template <class T>
  T* FindFirst() const {
    auto all = FindAll(T::StaticType());
    return all.empty() ? nullptr : static_cast<T*>(all.front());
  }

  // Unloads every asset read from a file on first use that `isUsed` does not keep (a template
  // is asked about its root object); assets added in code and data assets read by
  // LoadAllDataAssets stay for good. A released asset loads again from its file when next asked
  // for. Answers how many were unloaded.
  int UnloadUnused(const std::function<bool(const Object&)>& isUsed);
  // Every loaded asset, with whether it stays for good.
  void ForEachLoaded(const std::function<void(Object& asset, bool kept)>& visit) const;

  // The non-running scene that holds every loaded template.
  Scene& templates() { return templates_; }

 private:
  struct Entry {
    std::unique_ptr<Object> owned;  // none for templates: their scene owns them
    Object* object = nullptr;
    std::size_t order = 0;
    bool kept = false;  // added in code or read with the data assets: never unloaded
  };
  Object* LoadFile(const std::string& path);

  std::filesystem::path root_;
  std::vector<std::pair<std::string, Loader>> loaders_;
  std::map<std::string, Entry> entries_;
  std::size_t nextOrder_ = 0;
  Scene templates_{"Templates", false};
};

}  // namespace engine
