/*
 * Adds the four list types to the engine's type registry, which has to happen before their data is
 * loaded.
 */
#include "framework/register_types.h"

#include "engine/core/type_info.h"
#include "framework/registry/registries.h"

void RegisterFrameworkTypes() {
  auto& registry = engine::TypeRegistry::Get();
  registry.Add<PopupList>();
  registry.Add<PrefabList>();
  registry.Add<BGMList>();
  registry.Add<SFXList>();
}
