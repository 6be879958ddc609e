#pragma once

namespace engine {

class Engine;

// Unloads the assets that nothing in a running scene (loaded or kept across loads) refers to,
// directly or through other assets; assets that stay for good (added in code, data assets)
// count as referring too. References are the fields of every component and data asset, as
// their field tables declare them. Answers how many assets were unloaded.
int UnloadUnusedAssets(Engine& engine);

// UnloadUnusedAssets on the running engine, then asks the allocator to give free memory back
// to the system. For moments when a hitch does not show (a scene switch behind a transition).
void ReclaimUnusedMemory();

}  // namespace engine
