#pragma once

#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_asset.h"

// Base of the registries: Instance is the one loaded data asset of type T, or none when none is
// loaded. Nothing is loaded from storage by the search; the result stays cached until the asset
// goes away.
template <class T>
class SingletonScriptableObject : public engine::DataAsset {
 public:
  static T* Instance() {
    if (!_instance) _instance = engine::Engine::Get().assets().FindFirst<T>();
    return _instance.Get();
  }

 private:
  static inline engine::Ref<T> _instance;
};
