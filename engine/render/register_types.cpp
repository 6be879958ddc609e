/*
 * Fills the shared registry returned by TypeRegistry::Get with the render module's types, one Add
 * call for each, so that lookups made there afterwards can find them.
 */
#include "engine/render/register_types.h"

#include "engine/core/type_info.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

void RegisterRenderTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Add<Camera>();
  registry.Add<SpriteRenderer>();
  registry.Add<Collider>();
  registry.Add<BoxCollider>();
  registry.Add<SphereCollider>();
  registry.Add<Sprite>();
  registry.Add<Texture>();
}

}  // namespace engine
