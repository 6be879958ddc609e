#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/quad_raster.h"

namespace engine {

class Texture;
struct ObjectLife;

// Upright rectangles as SDL's software renderer draws them, pixel for pixel, for the cases
// whose arithmetic is plain integer blending (SDL picks faster, different formulas for others).

// Blends `color` (0..255 a channel, not premultiplied) over the pixels of `rect` inside `clip`,
// as SDL's blended fill: the colour premultiplied once, then each pixel d = c + (255 - a) d / 255.
void BlendRect(const RasterTarget& target, RasterRect clip, RasterRect rect,
               const std::uint8_t (&color)[4]);

// Blends `count` premultiplied RGBA pixels (`step` bytes apart: 4, or 0 for one colour) over a
// row: d = s + (255 - a) d / 255 a channel, alpha included where the target has it; where the
// target has none, the fourth byte is left zero.
void BlendRow(const RasterTarget& target, std::uint32_t* row, const std::uint8_t* s, int count,
              int step);

// Blends a picture, premultiplied RGBA (as Premultiply leaves it) with rows `stride` pixels
// apart, onto the rectangle from its first pixel: each pixel d = s + (255 - a) d / 255. The
// rectangle must lie inside the target.
void BlendPicture(const RasterTarget& target, RasterRect rect, const std::uint8_t* premultiplied,
                  int stride);

// Copies a picture of pixels in the target's layout with rows `stride` pixels apart onto the
// rectangle from its first pixel. The rectangle must lie inside the target.
void CopyRows(const RasterTarget& target, RasterRect rect, const std::uint32_t* pixels, int stride);

// Fills every pixel of the target outside `rect` with `pixel`: a clear, minus what a picture
// drawn over all of `rect` replaces anyway.
void FillAround(const RasterTarget& target, RasterRect rect, std::uint32_t pixel);

// Tints RGBA pixels in place and multiplies their colour by their alpha, as TintedOver does
// before it blends.
void Premultiply(std::uint8_t* rgba, std::size_t bytes, const std::uint8_t (&tint)[4]);

// Whether every texel of `part` of an RGBA texture is the same; then `colour` is that texel
// tinted, each channel scaled by its tint, which BlendRect blends as a tinted blended copy of
// the part, stretched or not, blends.
bool PlainPart(const Texture& texture, RasterRect part, const std::uint8_t (&tint)[4],
               std::uint8_t (&colour)[4]);

// A window of a part of an RGBA texture stretched to `width` x `height` as SDL's bilinear stretch
// does it on x86 (7-bit weights, one rounding down after both directions): the picture's pixels
// inside `window` as RGBA rows into `out`, which holds window.w * window.h * 4 bytes. The part
// must be at least 2 x 2 texels, and the window must lie inside the picture.
void StretchLinear(const RasterTexels& texels, RasterRect part, int width, int height,
                   RasterRect window, std::uint8_t* out);

// Parts of textures stretched (or not) and tinted, ready for BlendPicture, or finished for
// CopyRows, kept while they are used, made again when their texture is repainted or replaced.
// Only the window of each picture that is shown is made and kept (a glow larger than the screen
// keeps what the screen shows), each row straight in its final form. A large stretched picture
// still costs milliseconds to make, so those not drawn for a second or so (as the upright
// scene's while a shuffle turns the camera) are kept while all the pictures take no more than
// kKeptStretchedBytes, the least recently drawn dropped first.
inline constexpr std::size_t kKeptStretchedBytes = std::size_t{24} << 20;

class StretchedParts {
 public:
  // The pixels inside `window` of the part of `texture` stretched to `width` x `height` (kept as
  // it is at its own size) and premultiplied with `tint`, in RGBA (an RGB texture's alpha full),
  // rows window.w pixels apart; valid until the next Get, Finished or EndFrame. The window must
  // lie inside the picture.
  const std::uint8_t* Get(const Texture& texture, RasterRect part, int width, int height,
                          RasterRect window, const std::uint8_t (&tint)[4]);
  // The same pixels finished in the target's layout: blended over the plain colour `under`
  // (r, g, b, a) as BlendPicture blends them, or, with none, as they are (an opaque picture
  // copied unblended); valid until the next Get, Finished or EndFrame.
  const std::uint32_t* Finished(const Texture& texture, RasterRect part, int width, int height,
                                RasterRect window, const std::uint8_t (&tint)[4],
                                const RasterTarget& target, const std::uint8_t* under);
  void EndFrame();

 private:
  // What tells entries apart: the texture, the part, the size it is stretched to and the window
  // kept of it.
  struct Key {
    const Texture* texture = nullptr;
    RasterRect part;
    int width = 0;
    int height = 0;
    RasterRect window;
    bool operator==(const Key& other) const;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  // The form an entry's pixels are in: RGBA bytes, or finished for a layout, over a colour or not.
  struct Form {
    bool finished = false;
    RasterTarget layout;
    bool over = false;
    std::uint8_t under[4]{};
    bool operator==(const Form& other) const;
  };
  struct Entry {
    Key key;
    std::weak_ptr<ObjectLife> life;
    std::uint64_t revision = 0;
    std::uint8_t tint[4]{};
    Form form;
    // The window's pixels, a pixel to an element, in `form`.
    std::unique_ptr<std::uint32_t[]> pixels;
    std::size_t count = 0;
    unsigned lastUsed = 0;
  };
  // The entry's pixels, made again in `form` unless they are up to date and in it already.
  const std::uint32_t* Current(const Key& key, const std::uint8_t (&tint)[4], const Form& form);
  void Make(Entry& entry, const std::uint8_t (&tint)[4]);
  const std::uint8_t* Texels(const Texture& texture);
  std::vector<Entry> entries_;
  // Where each key's entry stands in entries_: a frame may draw thousands of parts (a dissolve's
  // cells), so they are not looked for one by one.
  std::unordered_map<Key, std::size_t, KeyHash> index_;
  // The last RGB texture's texels with alpha, kept while it stays the same.
  std::vector<std::uint8_t> widened_;
  std::weak_ptr<ObjectLife> widenedLife_;
  std::uint64_t widenedRevision_ = 0;
  unsigned frame_ = 0;
};

}  // namespace engine
