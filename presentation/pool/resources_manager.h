#pragma once

#include <map>
#include <string>
#include <type_traits>

#include "engine/core/scene_object.h"

// A static cache of templates loaded by asset path (as the asset database names them, without
// extension), for the whole process. Nothing is ever reported: a path with no template, or a
// template without the asked-for component, answers none.
class ResourcesManager {
 public:
  ResourcesManager() = delete;

  static inline std::map<std::string, engine::Ref<engine::SceneObject>> cache;

  // The cached template's component T; none when `path` is not cached or its template is gone.
  template <class T>
  static T* LoadFromCache(const std::string& path) {
    const auto found = cache.find(path);
    if (found == cache.end() || !found->second) return nullptr;
    return ComponentOf<T>(found->second.Get());
  }

  // The cached component, or else loads the template at `path` and caches it when it has a T
  // (a stale entry is replaced). Nothing is cached on a miss, so a later call tries again.
  template <class T>
  static T* Load(const std::string& path) {
    if (T* cached = LoadFromCache<T>(path)) return cached;
    engine::SceneObject* loaded = LoadTemplate(path);
    T* component = loaded ? ComponentOf<T>(loaded) : nullptr;
    if (component) cache[path] = loaded;
    return component;
  }

  // Forgets `path` (nothing when it is not cached); the loaded template itself stays loaded.
  static void Unload(const std::string& path) { cache.erase(path); }
  static void UnloadAll() { cache.clear(); }

 private:
  // The template at `path`, none when there is none. A missing file is not asked of the asset
  // database, which would log it as an error.
  static engine::SceneObject* LoadTemplate(const std::string& path);

  template <class T>
  static T* ComponentOf(engine::SceneObject* object) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
      return object;
    } else {
      return object->GetComponent<T>();
    }
  }
};
