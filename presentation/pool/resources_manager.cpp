/*
 * Turns a template path into its scene object, loading it on demand.
 */
#include "presentation/pool/resources_manager.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/data/asset_database.h"

engine::SceneObject* ResourcesManager::LoadTemplate(const std::string& path) {
  engine::AssetDatabase& assets = engine::Engine::Get().assets();
  // A template already loaded skips the disk check.
  if (!assets.IsLoaded(path) && !std::filesystem::exists(assets.root() / (path + ".template.json")))
    return nullptr;
  return assets.Load<engine::SceneObject>(path);
}
