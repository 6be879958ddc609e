#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace engine {

class AssetDatabase;

// Sprites painted in code at start-up (CreateFrontEnd adds them), so data files can name them
// as "asset:<name>". Each sprite's texture is kept under the same name with "textures/" in
// place of "sprites/". Pivots are centred.
namespace builtin_sprites {
// Shaded balls, 128 pixels, one world unit across.
inline constexpr const char* kBallRed = "sprites/ball_red";
inline constexpr const char* kBallGreen = "sprites/ball_green";
inline constexpr const char* kBallBlue = "sprites/ball_blue";
inline constexpr const char* kBallYellow = "sprites/ball_yellow";
inline constexpr const char* kBallWhite = "sprites/ball_white";
// An upside-down cup, 192 x 224 pixels, 1.5 x 1.75 world units.
inline constexpr const char* kCup = "sprites/cup";
// Green table felt, 256 pixels, one world unit square; stretch it to the table's size.
inline constexpr const char* kTableFelt = "sprites/table_felt";
// A soft round shadow, 128 x 64 pixels, 1 x 0.5 world units; darkest at its centre.
inline constexpr const char* kShadow = "sprites/shadow";
// A white rounded rectangle for UI panels, 64 pixels with 20-pixel corners and a border of 24
// pixels on every side to keep when stretched; tint it.
inline constexpr const char* kPanel = "sprites/panel";
// A plain white square, 4 pixels, one world unit; tint it for flat UI and backgrounds.
inline constexpr const char* kWhite = "sprites/white";
}  // namespace builtin_sprites

// One sprite above as painted: its name, picture, scale and the border kept when stretched.
struct BuiltInPicture {
  const char* spritePath;
  std::unique_ptr<Texture> texture;
  float pixelsPerUnit;
  glm::vec4 border{0.f};
};

// Paints every sprite above afresh.
std::vector<BuiltInPicture> PaintBuiltInPictures();

// Starts painting the sprites above on other threads, so that start-up can do other work
// meanwhile; the first AddBuiltInSprites waits for them. Calling it again does nothing.
void StartPaintingBuiltInSprites();

// Adds every sprite above (and its texture) to `assets`; ones already there stay. The first
// assets to miss one are handed the pictures painted since StartPaintingBuiltInSprites (or
// painted now), which they alone then hold; later ones have them painted afresh.
void AddBuiltInSprites(AssetDatabase& assets);

}  // namespace engine
