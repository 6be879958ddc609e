#include "engine/render/builtin_sprites.h"

#include <memory>
#include <string>

#include "engine/data/asset_database.h"
#include "engine/render/shape_painting.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

void AddSprite(AssetDatabase& assets, const std::string& spritePath,
               std::unique_ptr<Texture> (*paint)(), float pixelsPerUnit,
               glm::vec4 border = glm::vec4(0.f)) {
  if (assets.IsLoaded(spritePath)) return;
  const std::string texturePath = "textures/" + spritePath.substr(spritePath.find('/') + 1);
  auto* texture = static_cast<Texture*>(assets.Add(texturePath, paint()));
  auto sprite = std::make_unique<Sprite>();
  sprite->texture = texture;
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->border = border;
  assets.Add(spritePath, std::move(sprite));
}

}  // namespace

void AddBuiltInSprites(AssetDatabase& assets) {
  using namespace builtin_sprites;
  constexpr int kBall = 128;
  AddSprite(
      assets, kBallRed, [] { return PaintBall(Color::FromBytes(222, 48, 44), kBall); }, 128.f);
  AddSprite(
      assets, kBallGreen, [] { return PaintBall(Color::FromBytes(52, 178, 72), kBall); }, 128.f);
  AddSprite(
      assets, kBallBlue, [] { return PaintBall(Color::FromBytes(46, 100, 224), kBall); }, 128.f);
  AddSprite(
      assets, kBallYellow, [] { return PaintBall(Color::FromBytes(250, 208, 44), kBall); }, 128.f);
  AddSprite(
      assets, kBallWhite, [] { return PaintBall(Color::FromBytes(238, 238, 232), kBall); }, 128.f);
  AddSprite(
      assets, kCup, [] { return PaintCup(Color::FromBytes(196, 92, 52), 192, 224); }, 128.f);
  AddSprite(
      assets, kTableFelt, [] { return PaintFelt(Color::FromBytes(28, 112, 64), 256); }, 256.f);
  AddSprite(
      assets, kShadow, [] { return PaintShadow(128, 64, 0.55f); }, 128.f);
  AddSprite(
      assets, kPanel, [] { return PaintRoundedRect(64, 64, 20.f); }, 100.f, glm::vec4(24.f));
  AddSprite(
      assets, kWhite, [] { return PaintSolid(Color{}, 4); }, 4.f);
}

}  // namespace engine
