#include "engine/render/builtin_sprites.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/render/shape_painting.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// The pictures never change, so they are painted once per program and copied into each
// engine's assets.
const std::vector<BuiltInPicture>& Pictures() {
  static const std::vector<BuiltInPicture> pictures = PaintBuiltInPictures();
  return pictures;
}

}  // namespace

std::vector<BuiltInPicture> PaintBuiltInPictures() {
  using namespace builtin_sprites;
  constexpr int kBall = 128;
  std::vector<BuiltInPicture> all;
  all.push_back({kBallRed, PaintBall(Color::FromBytes(222, 48, 44), kBall), 128.f});
  all.push_back({kBallGreen, PaintBall(Color::FromBytes(52, 178, 72), kBall), 128.f});
  all.push_back({kBallBlue, PaintBall(Color::FromBytes(46, 100, 224), kBall), 128.f});
  all.push_back({kBallYellow, PaintBall(Color::FromBytes(250, 208, 44), kBall), 128.f});
  all.push_back({kBallWhite, PaintBall(Color::FromBytes(238, 238, 232), kBall), 128.f});
  all.push_back({kCup, PaintCup(Color::FromBytes(196, 92, 52), 192, 224), 128.f});
  all.push_back({kTableFelt, PaintFelt(Color::FromBytes(28, 112, 64), 256), 256.f});
  all.push_back({kShadow, PaintShadow(128, 64, 0.55f), 128.f});
  all.push_back({kPanel, PaintRoundedRect(64, 64, 20.f), 100.f, glm::vec4(24.f)});
  all.push_back({kWhite, PaintSolid(Color{}, 4), 4.f});
  return all;
}

void AddBuiltInSprites(AssetDatabase& assets) {
  for (const BuiltInPicture& picture : Pictures()) {
    const std::string spritePath = picture.spritePath;
    if (assets.IsLoaded(spritePath)) continue;
    auto texture = std::make_unique<Texture>(picture.texture->width, picture.texture->height);
    texture->pixels = picture.texture->pixels;
    const std::string texturePath = "textures/" + spritePath.substr(spritePath.find('/') + 1);
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = static_cast<Texture*>(assets.Add(texturePath, std::move(texture)));
    sprite->pixelsPerUnit = picture.pixelsPerUnit;
    sprite->border = picture.border;
    assets.Add(spritePath, std::move(sprite));
  }
}

}  // namespace engine
