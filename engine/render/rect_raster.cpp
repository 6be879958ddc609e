#include "engine/render/rect_raster.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr unsigned kFramesKept = 60;
constexpr int kWeight = 128;  // 7-bit weights

std::uint32_t Scale(std::uint32_t channel, std::uint32_t by) {
  return channel * by / 255;
}

std::uint8_t Channel(std::uint32_t pixel, int shift) {
  return static_cast<std::uint8_t>(pixel >> shift);
}

// SDL's sampling of one axis: the first position (16.16, may be below 0), the step, and how many
// pixels at each end sit on the edge texel.
struct Axis {
  int start = 0;
  int step = 0;
  int before = 0;
  int after = 0;

  Axis(int from, int to) {
    step = (from << 16) / to;
    start = static_cast<int>((std::int64_t{step} * 0x8000 + 0x8000) >> 16) - 0x8000;
    int position = start;
    for (int i = 0; i < to; ++i, position += step) {
      if (position < 0) {
        ++before;
      } else if (static_cast<int>(static_cast<std::uint32_t>(position) >> 16) > from - 2) {
        ++after;
      }
    }
  }
};

int Fraction(int position) {
  return (position >> 9) & (kWeight - 1);
}

}  // namespace

void BlendRect(const RasterTarget& target, RasterRect clip, RasterRect rect,
               const std::uint8_t (&color)[4]) {
  const int x0 = std::max({rect.x, clip.x, 0});
  const int y0 = std::max({rect.y, clip.y, 0});
  const int x1 = std::min({rect.x + rect.w, clip.x + clip.w, target.width});
  const int y1 = std::min({rect.y + rect.h, clip.y + clip.h, target.height});
  if (x0 >= x1 || y0 >= y1) return;
  const std::uint32_t a = color[3];
  const std::uint32_t rest = 255 - a;
  // Each channel's result depends on its old value alone: a table per channel.
  std::uint32_t tables[4][256];
  const std::uint32_t premultiplied[4] = {Scale(color[0], a), Scale(color[1], a),
                                          Scale(color[2], a), a};
  const int shifts[4] = {target.rShift, target.gShift, target.bShift, target.aShift};
  for (int c = 0; c < 4; ++c) {
    for (std::uint32_t d = 0; d < 256; ++d)
      tables[c][d] = (premultiplied[c] + Scale(d, rest)) << shifts[c];
  }
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(target.pixels + std::int64_t{y} * target.pitch);
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t d = row[x];
      std::uint32_t out = tables[0][Channel(d, shifts[0])] | tables[1][Channel(d, shifts[1])] |
                          tables[2][Channel(d, shifts[2])];
      if (target.hasAlpha) out |= tables[3][Channel(d, shifts[3])];
      row[x] = out;
    }
  }
}

void BlendPicture(const RasterTarget& target, RasterRect rect, const std::uint8_t* premultiplied) {
  for (int y = 0; y < rect.h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(target.pixels + std::int64_t{rect.y + y} * target.pitch) +
        rect.x;
    const std::uint8_t* s = premultiplied + std::int64_t{y} * rect.w * 4;
    for (int x = 0; x < rect.w; ++x, s += 4) {
      const std::uint32_t d = row[x];
      const std::uint32_t rest = 255u - s[3];
      const std::uint32_t a = target.hasAlpha ? Channel(d, target.aShift) : 255u;
      row[x] = target.Pack(s[0] + Scale(Channel(d, target.rShift), rest),
                           s[1] + Scale(Channel(d, target.gShift), rest),
                           s[2] + Scale(Channel(d, target.bShift), rest), s[3] + Scale(a, rest));
    }
  }
}

void Premultiply(std::vector<std::uint8_t>& rgba, const std::uint8_t (&tint)[4]) {
  const RasterTarget bytes;  // RGBA in memory order
  const std::uint8_t nothing[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i + 4 <= rgba.size(); i += 4) {
    const std::uint32_t pixel = TintedOver(bytes, &rgba[i], 4, tint, true, nothing);
    for (int c = 0; c < 4; ++c)
      rgba[i + c] = static_cast<std::uint8_t>(pixel >> (8 * c));
  }
}

void StretchLinear(const RasterTexels& texels, RasterRect part, int width, int height,
                   std::vector<std::uint8_t>& out) {
  out.resize(static_cast<std::size_t>(width) * height * 4);
  const Axis across(part.w, width);
  const Axis down(part.h, height);
  const std::int64_t pitch = std::int64_t{texels.width} * 4;
  const std::uint8_t* origin = texels.bytes + part.y * pitch + std::int64_t{part.x} * 4;
  std::uint8_t* to = out.data();
  int rowPosition = down.start;
  for (int i = 0; i < height; ++i, rowPosition += down.step) {
    // Rows at either end take the edge row alone.
    const bool inside = i >= down.before && i <= height - 1 - down.after;
    const int row = inside ? static_cast<int>(static_cast<std::uint32_t>(rowPosition) >> 16)
                           : (i < down.before ? 0 : part.h - 1);
    const int lower = inside ? Fraction(rowPosition) : 0;
    const std::uint8_t* top = origin + row * pitch;
    const std::uint8_t* bottom = inside ? top + pitch : top;
    int position = across.start + across.before * across.step;
    for (int j = 0; j < width; ++j, to += 4) {
      int column = 0;
      int right = 0;
      if (j < across.before) {
        column = 0;
      } else if (j < width - across.after) {
        column = static_cast<int>(static_cast<std::uint32_t>(position) >> 16);
        right = Fraction(position);
        position += across.step;
      } else {
        column = part.w - 2;
        right = kWeight;
      }
      const std::uint8_t* a = top + column * 4;
      const std::uint8_t* b = bottom + column * 4;
      for (int c = 0; c < 4; ++c) {
        const int left = (kWeight - lower) * a[c] + lower * b[c];
        const int next = (kWeight - lower) * a[c + 4] + lower * b[c + 4];
        to[c] = static_cast<std::uint8_t>(((kWeight - right) * left + right * next) >> 14);
      }
    }
  }
}

const std::uint8_t* StretchedParts::Get(const Texture& texture, RasterRect part, int width,
                                        int height, const std::uint8_t (&tint)[4]) {
  // An entry for the same part and size is made again in place when its texture or tint
  // changed, so a fading picture keeps one entry.
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.texture == &texture && entry.part.x == part.x && entry.part.y == part.y &&
           entry.part.w == part.w && entry.part.h == part.h && entry.width == width &&
           entry.height == height;
  });
  if (found == entries_.end()) found = entries_.emplace(entries_.end());
  if (found->life.lock() != texture.Life() || found->revision != texture.revision ||
      !std::equal(tint, tint + 4, found->tint) || found->pixels.empty()) {
    found->texture = &texture;
    found->life = texture.Life();
    found->revision = texture.revision;
    found->part = part;
    found->width = width;
    found->height = height;
    std::copy(tint, tint + 4, found->tint);
    if (width == part.w && height == part.h) {
      found->pixels.resize(static_cast<std::size_t>(width) * height * 4);
      for (int y = 0; y < height; ++y) {
        const auto from = texture.pixels.begin() +
                          (static_cast<std::ptrdiff_t>(part.y + y) * texture.width + part.x) * 4;
        std::copy(from, from + width * 4, found->pixels.begin() + std::ptrdiff_t{y} * width * 4);
      }
    } else {
      StretchLinear({texture.pixels.data(), texture.width, texture.height, 4}, part, width, height,
                    found->pixels);
    }
    Premultiply(found->pixels, tint);
  }
  found->lastUsed = frame_;
  return found->pixels.data();
}

void StretchedParts::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [&](const Entry& entry) {
    const auto life = entry.life.lock();
    return frame_ - entry.lastUsed > kFramesKept || !life || !life->object;
  });
}

}  // namespace engine
