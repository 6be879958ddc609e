/*
 * Turns asset paths into loaded objects and keeps them in a map, so a repeated request gets the
 * same pointer back. Load wraps LoadOrThrow, which answers from the map or passes a new path to
 * LoadFile. Templates belong to the database's own scene and their entries only point at them,
 * while other assets are owned by their entry, so the two kinds are released differently. A loader
 * has to be registered before the first request for a path that needs it.
 */
#include "engine/data/asset_database.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/data/data_asset.h"
#include "engine/data/data_error.h"
#include "engine/data/scene_file.h"

namespace engine {

AssetDatabase::AssetDatabase(std::filesystem::path root) : root_(std::move(root)) {}

AssetDatabase::~AssetDatabase() {
  // Owned assets go with their entries; templates have none to own them, so their roots are
  // destroyed one by one. The loop relies on each destruction taking that root out of the scene's
  // list.
  entries_.clear();
  while (!templates_.roots().empty())
    Lifecycle::DestroyObjectNow(*templates_.roots().front());
}

void AssetDatabase::RegisterLoader(std::string extension, Loader loader) {
  loaders_.emplace_back(std::move(extension), std::move(loader));
}

Object* AssetDatabase::Load(const std::string& path) {
  try {
    return LoadOrThrow(path);
  } catch (const DataError& error) {
    LogError(error.what());
    return nullptr;
  }
}

Object* AssetDatabase::LoadOrThrow(const std::string& path) {
  if (auto it = entries_.find(path); it != entries_.end()) {
    // A null object is the placeholder of a load still in progress. If loading "a" asks for "b"
    // and "b" asks for "a", the second request for "a" ends here.
    if (it->second.object) return it->second.object;
    throw DataError(path + ": refers to itself while loading");
  }
  return LoadFile(path);
}

namespace {

// Whether a file is there. A path that cannot be looked at (a name too long, a folder without
// permission) raises DataError.
bool IsThere(const std::filesystem::path& file) {
  std::error_code error;
  // A file that does not exist gives false without setting the error, so only a failed lookup
  // raises.
  const bool there = std::filesystem::exists(file, error);
  if (error) throw DataError(file.string() + ": cannot be looked up: " + error.message());
  return there;
}

}  // namespace

Object* AssetDatabase::LoadFile(const std::string& path) {
  // A placeholder entry marks the path as loading, so a cycle is reported, not followed.
  entries_[path] = Entry{};
  try {
    Entry entry;
    const std::filesystem::path base = root_ / path;
    // The suffix is appended to the text, not swapped in as an extension, so "ui/v1.2" becomes
    // "ui/v1.2.template.json" and keeps its ".2".
    if (auto file = std::filesystem::path(base.string() + ".template.json"); IsThere(file)) {
      entry.object = LoadTemplateFile(file, templates_);
    } else if (file = base.string() + ".asset.json"; IsThere(file)) {
      std::unique_ptr<DataAsset> asset = LoadDataAssetFile(file);
      asset->assetPath_ = path;
      entry.object = asset.get();
      entry.owned = std::move(asset);
    } else {
      for (const auto& [extension, loader] : loaders_) {
        std::filesystem::path candidate = base.string() + extension;
        // With ".wav" registered, "hit" is looked up as "hit.wav", and "hit.wav" is taken as it
        // stands rather than as "hit.wav.wav".
        if (base.extension() == extension) candidate = base;
        if (!IsThere(candidate)) continue;
        entry.owned = loader(candidate);
        entry.object = entry.owned.get();
        // The first file found decides: when its loader answers null, the later loaders are not
        // tried.
        if (!entry.object) throw DataError(candidate.string() + ": cannot be read");
        break;
      }
    }
    if (!entry.object) throw DataError("asset '" + path + "' not found under " + root_.string());
    // Numbered after loading, so an asset pulled in by this one during its load gets the lower
    // number.
    entry.order = nextOrder_++;
    Object* object = entry.object;
    entries_[path] = std::move(entry);
    return object;
  } catch (const DataError&) {
    // Without this the placeholder would stay, and the next request would report a self-reference
    // instead of trying the file again.
    entries_.erase(path);
    throw;
  } catch (const std::exception& error) {
    // A registered loader's own failure, or a file-system error.
    entries_.erase(path);
    throw DataError("asset '" + path + "': " + error.what());
  }
}

// The object must not be null, since its type is asked for below. An entry already at this path is
// replaced, and an object it owned is destroyed.
Object* AssetDatabase::Add(const std::string& path, std::unique_ptr<Object> object) {
  Entry entry;
  entry.object = object.get();
  entry.owned = std::move(object);
  entry.order = nextOrder_++;
  entry.kept = true;
  if (entry.object->Type().IsA(DataAsset::StaticType())) {
    static_cast<DataAsset*>(entry.object)->assetPath_ = path;
  }
  Object* added = entry.object;
  entries_[path] = std::move(entry);
  return added;
}

void AssetDatabase::Unload(const std::string& path) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return;
  Object* object = it->second.object;
  // Worked out before the erase, which destroys an owned object and invalidates the iterator. The
  // null check keeps a placeholder from passing for a template.
  const bool isTemplate = !it->second.owned && object;
  entries_.erase(it);
  if (isTemplate) Lifecycle::DestroyObjectNow(*static_cast<SceneObject*>(object));
}

std::string AssetDatabase::PathOf(const Object* object) const {
  if (!object) return {};
  for (const auto& [path, entry] : entries_) {
    if (entry.object == object) return path;
  }
  return {};
}

int AssetDatabase::LoadAllDataAssets(const std::string& folder) {
  const std::filesystem::path dir = root_ / folder;
  std::vector<std::string> paths;
  try {
    if (!std::filesystem::is_directory(dir)) return 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
      const std::string name = item.path().string();
      if (!item.is_regular_file() || !name.ends_with(".asset.json")) continue;
      // Made relative to the root, not to the folder, and with forward slashes, so
      // "<root>/data/items/sword.asset.json" gets the same key as Load("data/items/sword").
      std::string relative = item.path().lexically_relative(root_).generic_string();
      relative.resize(relative.size() - std::string(".asset.json").size());
      paths.push_back(relative);
    }
  } catch (const std::filesystem::filesystem_error& error) {
    throw DataError(dir.string() + ": cannot be listed: " + error.code().message() + " (" +
                    error.path1().string() + ")");
  }
  std::sort(paths.begin(), paths.end());  // directory order differs between machines
  for (const std::string& path : paths) {
    LoadOrThrow(path);
    // Also marks an asset that an earlier request had already loaded. If a later path fails, the
    // ones before it stay loaded and kept.
    entries_[path].kept = true;
  }
  return static_cast<int>(paths.size());
}

int AssetDatabase::UnloadUnused(const std::function<bool(const Object&)>& isUsed) {
  std::vector<std::string> unused;
  for (const auto& [path, entry] : entries_) {
    // Paths are gathered first because Unload erases from the map being walked here. Placeholders
    // are passed over.
    if (!entry.kept && entry.object && !isUsed(*entry.object)) unused.push_back(path);
  }
  for (const std::string& path : unused)
    Unload(path);
  return static_cast<int>(unused.size());
}

void AssetDatabase::ForEachLoaded(const std::function<void(Object&, bool)>& visit) const {
  for (const auto& [path, entry] : entries_) {
    if (entry.object) visit(*entry.object, entry.kept);
  }
}

std::vector<Object*> AssetDatabase::FindAll(const TypeInfo& type) const {
  std::vector<std::pair<std::size_t, Object*>> found;
  for (const auto& [path, entry] : entries_) {
    if (entry.object && entry.object->Type().IsA(type))
      found.emplace_back(entry.order, entry.object);
  }
  // The map runs in path order, so pairs are sorted by load number. Numbers are not reused, so the
  // pointers never decide the order.
  std::sort(found.begin(), found.end());
  std::vector<Object*> objects;
  for (const auto& [order, object] : found)
    objects.push_back(object);
  return objects;
}

}  // namespace engine
