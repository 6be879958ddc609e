/*
 * Builds the list of quads for one frame. The frame starts from an emptied list, takes the world
 * sprites seen by the main camera, then lets the overlay sources append, so overlay items follow
 * the sprites. Sprites are gathered and sorted before any is projected, because the order of the
 * list is settled by the sort and the projection loop only skips entries.
 */
#include "engine/render/world_draw.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

struct Placed {
  const SpriteRenderer* renderer;
  float depth;  // along the camera's forward
  std::size_t sceneOrder;
};

// True only when the four corners lie beyond the same screen edge. A large quad with corners past
// different edges may still cover the screen, so it is kept, as is one that merely touches an edge
// (x equal to 0).
bool WhollyOffScreen(const glm::vec2 (&corners)[4], glm::vec2 screen) {
  auto all = [&](auto outside) {
    return std::all_of(std::begin(corners), std::end(corners), outside);
  };
  return all([](glm::vec2 c) { return c.x < 0.f; }) ||
         all([&](glm::vec2 c) { return c.x > screen.x; }) ||
         all([](glm::vec2 c) { return c.y < 0.f; }) ||
         all([&](glm::vec2 c) { return c.y > screen.y; });
}

}  // namespace

void CollectWorldSprites(const Camera& camera, DrawList& list) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  const glm::vec3 cameraPosition = camera.transform().position();
  const glm::vec3 forward = camera.forward();

  // Kept from frame to frame, so a steady frame allocates nothing.
  thread_local std::vector<Placed> placed;
  // Keeps the capacity but drops the last call's renderer pointers, which may no longer be valid.
  placed.clear();
  const auto& found = engine->scenes().ObjectsOfType(SpriteRenderer::StaticType());
  for (Component* component : found) {
    const auto* renderer = static_cast<const SpriteRenderer*>(component);
    const Sprite* sprite = renderer->sprite.Get();
    if (!renderer->isLive() || !sprite || !sprite->texture) continue;
    const float depth = glm::dot(renderer->transform().position() - cameraPosition, forward);
    placed.push_back({renderer, depth, placed.size()});
  }
  // Lower sortingOrder comes first, then greater depth, so nearer sprites land later in the list:
  // (order 0, depth 5), (0, 9), (1, 20) become (0, 9), (0, 5), (1, 20). std::sort is not stable,
  // so the gathering index settles ties and keeps equal sprites from swapping between frames.
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    }
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sceneOrder < b.sceneOrder;
  });

  const glm::vec2 screen = camera.screenSize();
  const CameraProjection projection(camera);
  for (const Placed& entry : placed) {
    const Sprite& sprite = *entry.renderer->sprite;
    const glm::vec2 size = sprite.WorldSize();
    // The pivot is a fraction of the size and lands on the transform's origin: pivot 0.5 with
    // width 2 gives x from -1 to 1.
    const float x0 = -sprite.pivot.x * size.x;
    const float y0 = -sprite.pivot.y * size.y;
    const glm::vec2 local[4] = {
        {x0, y0}, {x0, y0 + size.y}, {x0 + size.x, y0 + size.y}, {x0 + size.x, y0}};
    const glm::mat4 toWorld = entry.renderer->transform().localToWorldMatrix();

    DrawItem item;
    for (int i = 0; i < 4; ++i) {
      const glm::vec3 world(toWorld * glm::vec4(local[i], 0.f, 1.f));
      item.corners[i] = glm::vec2(projection.ToScreen(world));
    }
    if (WhollyOffScreen(item.corners, screen)) continue;
    item.texture = sprite.texture.Get();
    item.uv = sprite.Uv();
    item.color = entry.renderer->color;
    list.items.push_back(std::move(item));
  }
}

Color ComposeFrame(Engine& engine, DrawList& list) {
  list.Clear();
  Color background{0.f, 0.f, 0.f, 1.f};
  if (const Camera* camera = Camera::main()) {
    background = camera->backgroundColor;
    CollectWorldSprites(*camera, list);
  }
  // Runs without a camera too, so overlays still appear over the black background.
  engine.ForEachSystem<OverlaySource>([&](OverlaySource& source) { source.CollectOverlay(list); });
  return background;
}

}  // namespace engine
