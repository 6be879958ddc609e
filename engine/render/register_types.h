#pragma once

namespace engine {

// Registers the render module's types that data files name: Camera, SpriteRenderer, Collider,
// BoxCollider, SphereCollider, Sprite and Texture. Safe to call more than once.
void RegisterRenderTypes();

}  // namespace engine
