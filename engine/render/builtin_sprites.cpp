#include "engine/render/builtin_sprites.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/work_pool.h"
#include "engine/data/asset_database.h"
#include "engine/render/shape_painting.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// How each sprite above is painted.
struct Order {
  const char* spritePath;
  std::function<std::unique_ptr<Texture>()> paint;
  float pixelsPerUnit;
  glm::vec4 border{0.f};
};

const std::vector<Order>& Orders() {
  using namespace builtin_sprites;
  constexpr int kBall = 128;
  static const std::vector<Order> orders = {
      {kBallRed, [] { return PaintBall(Color::FromBytes(222, 48, 44), kBall); }, 128.f},
      {kBallGreen, [] { return PaintBall(Color::FromBytes(52, 178, 72), kBall); }, 128.f},
      {kBallBlue, [] { return PaintBall(Color::FromBytes(46, 100, 224), kBall); }, 128.f},
      {kBallYellow, [] { return PaintBall(Color::FromBytes(250, 208, 44), kBall); }, 128.f},
      {kBallWhite, [] { return PaintBall(Color::FromBytes(238, 238, 232), kBall); }, 128.f},
      {kCup, [] { return PaintCup(Color::FromBytes(196, 92, 52), 192, 224); }, 128.f},
      {kTableFelt, [] { return PaintFelt(Color::FromBytes(28, 112, 64), 256); }, 256.f},
      {kShadow, [] { return PaintShadow(128, 64, 0.55f); }, 128.f},
      {kPanel, [] { return PaintRoundedRect(64, 64, 20.f); }, 100.f, glm::vec4(24.f)},
      {kWhite, [] { return PaintSolid(Color{}, 4); }, 4.f},
  };
  return orders;
}

// The pictures never change, so they are painted once, beside whoever starts the painting, and
// handed to the first engine's assets, which then hold the only copy. Another engine later in the
// program (tests make one after another) has them painted afresh.
class Painting {
 public:
  Painting() : batch_(SharedWorkPool().Start({[this] { pictures_ = PaintBuiltInPictures(); }})) {}

  // Safe from any thread; the first caller helps with the painting.
  std::vector<BuiltInPicture> Take() {
    {
      std::lock_guard lock(waiting_);
      if (!taken_) {
        batch_.Wait();
        taken_ = true;
        return std::move(pictures_);
      }
    }
    return PaintBuiltInPictures();
  }

 private:
  std::vector<BuiltInPicture> pictures_;
  std::mutex waiting_;
  bool taken_ = false;
  WorkPool::Batch batch_;  // last: waited for before the pictures go
};

Painting& ThePainting() {
  static Painting painting;
  return painting;
}

std::string TexturePath(const std::string& spritePath) {
  return "textures/" + spritePath.substr(spritePath.find('/') + 1);
}

}  // namespace

std::vector<BuiltInPicture> PaintBuiltInPictures() {
  const std::vector<Order>& orders = Orders();
  // All pictures at once: they share nothing, and the cup, the largest, takes a few milliseconds
  // alone.
  std::vector<BuiltInPicture> all;
  std::vector<std::function<void()>> jobs;
  for (const Order& order : orders)
    all.push_back({order.spritePath, nullptr, order.pixelsPerUnit, order.border});
  for (std::size_t i = 0; i < all.size(); ++i)
    jobs.emplace_back([&all, &orders, i] { all[i].texture = orders[i].paint(); });
  SharedWorkPool().Run(std::move(jobs));
  return all;
}

void StartPaintingBuiltInSprites() {
  ThePainting();
}

void AddBuiltInSprites(AssetDatabase& assets) {
  const std::vector<Order>& orders = Orders();
  if (std::all_of(orders.begin(), orders.end(),
                  [&](const Order& order) { return assets.IsLoaded(order.spritePath); })) {
    return;
  }
  for (BuiltInPicture& picture : ThePainting().Take()) {
    const std::string spritePath = picture.spritePath;
    if (assets.IsLoaded(spritePath)) continue;
    auto sprite = std::make_unique<Sprite>();
    sprite->texture =
        static_cast<Texture*>(assets.Add(TexturePath(spritePath), std::move(picture.texture)));
    sprite->pixelsPerUnit = picture.pixelsPerUnit;
    sprite->border = picture.border;
    assets.Add(spritePath, std::move(sprite));
  }
}

}  // namespace engine
