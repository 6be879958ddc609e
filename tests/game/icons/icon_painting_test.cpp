#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/render/sprite.h"
#include "game/icons/glyph_tile.h"

namespace {

glyph::Icon Dot(const char* name) {
  return {name, engine::Color{0.2f, 0.4f, 0.8f, 1.f}, [](glm::vec2 p) {
            return glyph::Circle(p, {48.f, 48.f}, 20.f);
          }};
}

// Painted on the pool, the icons come out as PaintTile paints them on the calling thread, and
// one already in the assets is left as it was.
TEST(IconPainting, AddsWhatWasMissingPaintedAsOnTheCallingThread) {
  engine::AssetDatabase assets("unused");
  auto kept = std::make_unique<engine::Sprite>();
  const engine::Sprite* keptSprite = kept.get();
  assets.Add("sprites/test/first", std::move(kept));

  glyph::IconPainting painting("test", {Dot("first"), Dot("second"), Dot("third")});
  painting.AddTo(assets);

  EXPECT_EQ(assets.Load("sprites/test/first"), keptSprite);
  EXPECT_FALSE(assets.IsLoaded("textures/test/first"));
  const std::unique_ptr<engine::Texture> expected =
      glyph::PaintTile(Dot("second").tile, Dot("second").glyph, 96, 18.f);
  for (const char* name : {"second", "third"}) {
    SCOPED_TRACE(name);
    auto* sprite = assets.Load<engine::Sprite>(std::string("sprites/test/") + name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixelsPerUnit, 96.f);
    ASSERT_EQ(sprite->texture.Get(), assets.Load(std::string("textures/test/") + name));
    EXPECT_EQ(sprite->texture->pixels, expected->pixels);
  }
}

}  // namespace
