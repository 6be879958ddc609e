#include "engine/render/rect_raster.h"

#include <algorithm>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/kept_pixels.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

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

void BlendRow(const RasterTarget& target, std::uint32_t* row, const std::uint8_t* s, int count,
              int step) {
  int x = 0;
#if defined(__SSE2__)
  // Four, then two pixels at a time in 16-bit lanes, on the layouts met in practice: RGBA and BGRA
  // in memory. x / 255 is (x * 0x8081) >> 23 for every x up to 255 * 255.
  const bool rgba = target.rShift == 0 && target.gShift == 8 && target.bShift == 16;
  const bool bgra = target.rShift == 16 && target.gShift == 8 && target.bShift == 0;
  if ((rgba || bgra) && (!target.hasAlpha || target.aShift == 24)) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i keep =
        target.hasAlpha ? _mm_set1_epi16(-1) : _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    // Two pixels of source and of the row, a channel a 16-bit lane: the two blended.
    const auto blend = [&](__m128i source, __m128i under) {
      if (bgra) {
        source = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 0, 1, 2)),
                                     _MM_SHUFFLE(3, 0, 1, 2));
      }
      const __m128i alpha = _mm_shufflehi_epi16(
          _mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      const __m128i product = _mm_mullo_epi16(under, _mm_sub_epi16(full, alpha));
      const __m128i kept = _mm_srli_epi16(_mm_mulhi_epu16(product, magic), 7);
      return _mm_and_si128(_mm_add_epi16(source, kept), keep);
    };
    for (; x + 4 <= count; x += 4) {
      __m128i source;
      if (step == 0) {
        std::uint32_t one;
        std::memcpy(&one, s, 4);
        source = _mm_set1_epi32(static_cast<int>(one));
      } else {
        source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x * step));
      }
      const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i low = blend(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(under, zero));
      const __m128i high = blend(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(under, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(low, high));
    }
    for (; x + 2 <= count; x += 2) {
      std::uint32_t pair[2];
      std::memcpy(&pair[0], s + x * step, 4);
      std::memcpy(&pair[1], s + x * step + step, 4);
      const __m128i out = blend(
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair)), zero),
          _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)), zero));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(out, out));
    }
  }
#endif
  for (; x < count; ++x) {
    const std::uint8_t* p = s + x * step;
    const std::uint32_t d = row[x];
    const std::uint32_t rest = 255u - p[3];
    const std::uint32_t a = target.hasAlpha ? Channel(d, target.aShift) : 255u;
    row[x] = target.Pack(p[0] + Scale(Channel(d, target.rShift), rest),
                         p[1] + Scale(Channel(d, target.gShift), rest),
                         p[2] + Scale(Channel(d, target.bShift), rest), p[3] + Scale(a, rest));
  }
}

void BlendRect(const RasterTarget& target, RasterRect clip, RasterRect rect,
               const std::uint8_t (&color)[4]) {
  const int x0 = std::max({rect.x, clip.x, 0});
  const int y0 = std::max({rect.y, clip.y, 0});
  const int x1 = std::min({rect.x + rect.w, clip.x + clip.w, target.width});
  const int y1 = std::min({rect.y + rect.h, clip.y + clip.h, target.height});
  if (x0 >= x1 || y0 >= y1) return;
  // SDL premultiplies the colour once; then each pixel blends as a premultiplied picture does.
  const std::uint8_t a = color[3];
  const std::uint8_t premultiplied[4] = {static_cast<std::uint8_t>(Scale(color[0], a)),
                                         static_cast<std::uint8_t>(Scale(color[1], a)),
                                         static_cast<std::uint8_t>(Scale(color[2], a)), a};
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(target.pixels + std::int64_t{y} * target.pitch);
    BlendRow(target, row + x0, premultiplied, x1 - x0, 0);
  }
}

void BlendPicture(const RasterTarget& target, RasterRect rect, const std::uint8_t* premultiplied,
                  int stride) {
  for (int y = 0; y < rect.h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(target.pixels + std::int64_t{rect.y + y} * target.pitch) +
        rect.x;
    BlendRow(target, row, premultiplied + std::int64_t{y} * stride * 4, rect.w, 4);
  }
}

void CopyRows(const RasterTarget& target, RasterRect rect, const std::uint32_t* pixels,
              int stride) {
  for (int y = 0; y < rect.h; ++y) {
    std::memcpy(target.pixels + std::int64_t{rect.y + y} * target.pitch + std::int64_t{rect.x} * 4,
                pixels + std::int64_t{y} * stride, static_cast<std::size_t>(rect.w) * 4);
  }
}

void FillAround(const RasterTarget& target, RasterRect rect, std::uint32_t pixel) {
  const int x0 = std::clamp(rect.x, 0, target.width);
  const int x1 = std::clamp(rect.x + rect.w, x0, target.width);
  const int y0 = std::clamp(rect.y, 0, target.height);
  const int y1 = std::clamp(rect.y + rect.h, y0, target.height);
  for (int y = 0; y < target.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(target.pixels + std::int64_t{y} * target.pitch);
    if (y < y0 || y >= y1 || x0 == x1) {
      std::fill(row, row + target.width, pixel);
    } else {
      std::fill(row, row + x0, pixel);
      std::fill(row + x1, row + target.width, pixel);
    }
  }
}

void Premultiply(std::uint8_t* rgba, std::size_t bytes, const std::uint8_t (&tint)[4]) {
  // As TintedOver over nothing: each channel scaled by its tint (looked up), then the colour by
  // the alpha; scaling by 255 changes nothing, so no case needs telling apart.
  std::uint8_t tinted[4][256];
  for (int c = 0; c < 4; ++c) {
    for (std::uint32_t value = 0; value < 256; ++value)
      tinted[c][value] = static_cast<std::uint8_t>(Scale(value, tint[c]));
  }
  for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
    const std::uint32_t alpha = tinted[3][rgba[i + 3]];
    for (int c = 0; c < 3; ++c)
      rgba[i + c] = static_cast<std::uint8_t>(Scale(tinted[c][rgba[i + c]], alpha));
    rgba[i + 3] = static_cast<std::uint8_t>(alpha);
  }
}

void StretchLinear(const RasterTexels& texels, RasterRect part, int width, int height,
                   std::uint8_t* out) {
  const Axis across(part.w, width);
  const Axis down(part.h, height);
  // Each pixel's column of texels and the weight of the next one, the same on every row; the
  // columns at either end take the edge texel alone.
  std::vector<int> columns(static_cast<std::size_t>(width));
  std::vector<int> rights(static_cast<std::size_t>(width));
  int position = across.start + across.before * across.step;
  for (int j = 0; j < width; ++j) {
    if (j < across.before) {
      columns[j] = 0;
      rights[j] = 0;
    } else if (j < width - across.after) {
      columns[j] = static_cast<int>(static_cast<std::uint32_t>(position) >> 16) * 4;
      rights[j] = Fraction(position);
      position += across.step;
    } else {
      columns[j] = (part.w - 2) * 4;
      rights[j] = kWeight;
    }
  }
  const std::int64_t pitch = std::int64_t{texels.width} * 4;
  const std::uint8_t* origin = texels.bytes + part.y * pitch + std::int64_t{part.x} * 4;
  // The part's row for the pixels' row, blended down once, then across for each pixel.
  std::vector<int> blended(static_cast<std::size_t>(part.w) * 4);
#if defined(__SSE2__)
  // Across in 16-bit lanes, two pixels at a time: each column's channels beside those of the
  // next column, and each pixel's two weights beside each other, so that one multiply-add weighs
  // a channel's pair (a blended channel is at most 128 * 255, a weight at most 128).
  std::vector<std::int16_t> pairs(static_cast<std::size_t>(part.w) * 8);
  std::vector<std::int16_t> weights(static_cast<std::size_t>(width) * 8);
  for (int j = 0; j < width; ++j) {
    for (int c = 0; c < 4; ++c) {
      weights[j * 8 + c * 2] = static_cast<std::int16_t>(kWeight - rights[j]);
      weights[j * 8 + c * 2 + 1] = static_cast<std::int16_t>(rights[j]);
    }
  }
#endif
  std::uint8_t* to = out;
  int rowPosition = down.start;
  for (int i = 0; i < height; ++i, rowPosition += down.step) {
    // Rows at either end take the edge row alone.
    const bool inside = i >= down.before && i <= height - 1 - down.after;
    const int row = inside ? static_cast<int>(static_cast<std::uint32_t>(rowPosition) >> 16)
                           : (i < down.before ? 0 : part.h - 1);
    const int lower = inside ? Fraction(rowPosition) : 0;
    const std::uint8_t* top = origin + row * pitch;
    const std::uint8_t* bottom = inside ? top + pitch : top;
    for (std::size_t k = 0; k < blended.size(); ++k)
      blended[k] = (kWeight - lower) * top[k] + lower * bottom[k];
    int j = 0;
#if defined(__SSE2__)
    for (int k = 0; k + 1 < part.w; ++k) {
      for (int c = 0; c < 4; ++c) {
        pairs[k * 8 + c * 2] = static_cast<std::int16_t>(blended[k * 4 + c]);
        pairs[k * 8 + c * 2 + 1] = static_cast<std::int16_t>(blended[k * 4 + 4 + c]);
      }
    }
    const auto weighed = [&](int pixel) {
      const auto* pair = reinterpret_cast<const __m128i*>(&pairs[columns[pixel] * 2]);
      const auto* weight = reinterpret_cast<const __m128i*>(&weights[pixel * 8]);
      return _mm_srli_epi32(_mm_madd_epi16(_mm_loadu_si128(pair), _mm_loadu_si128(weight)), 14);
    };
    for (; j + 2 <= width; j += 2, to += 8) {
      const __m128i two = _mm_packs_epi32(weighed(j), weighed(j + 1));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(two, two));
    }
#endif
    for (; j < width; ++j, to += 4) {
      const int* left = &blended[static_cast<std::size_t>(columns[j])];
      const int right = rights[j];
      for (int c = 0; c < 4; ++c)
        to[c] =
            static_cast<std::uint8_t>(((kWeight - right) * left[c] + right * left[c + 4]) >> 14);
    }
  }
}

const std::uint8_t* StretchedParts::Get(const Texture& texture, RasterRect part, int width,
                                        int height, const std::uint8_t (&tint)[4]) {
  return reinterpret_cast<const std::uint8_t*>(
      Current(texture, part, width, height, tint, false).pixels.data());
}

const std::uint32_t* StretchedParts::Finished(const Texture& texture, RasterRect part, int width,
                                              int height, const std::uint8_t (&tint)[4],
                                              const RasterTarget& target,
                                              const std::uint8_t* under) {
  const bool over = under != nullptr;
  Entry& entry = Current(texture, part, width, height, tint, true);
  if (entry.finished && entry.finishedFor.SameLayout(target) && entry.finishedOver == over &&
      (!over || std::equal(under, under + 4, entry.finishedUnder))) {
    return entry.pixels.data();
  }
  if (entry.finished) Current(texture, part, width, height, tint, false);
  entry.finished = true;
  entry.finishedFor = target;
  entry.finishedOver = over;
  if (over) std::copy(under, under + 4, entry.finishedUnder);
  // Each pixel is finished in its own place, from its bytes read first.
  if (over) {
    const std::uint32_t plain = target.Pack(under[0], under[1], under[2], under[3]);
    row_.resize(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
      std::uint32_t* row = &entry.pixels[static_cast<std::size_t>(y) * width];
      std::memcpy(row_.data(), row, row_.size());
      std::fill(row, row + width, plain);
      BlendRow(target, row, row_.data(), width, 4);
    }
  } else {
    for (std::uint32_t& pixel : entry.pixels) {
      std::uint8_t bytes[4];
      std::memcpy(bytes, &pixel, 4);
      pixel = target.Pack(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
  }
  return entry.pixels.data();
}

bool StretchedParts::Key::operator==(const Key& other) const {
  return texture == other.texture && part.x == other.part.x && part.y == other.part.y &&
         part.w == other.part.w && part.h == other.part.h && width == other.width &&
         height == other.height;
}

std::size_t StretchedParts::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<const Texture*>{}(key.texture);
  for (const int value : {key.part.x, key.part.y, key.part.w, key.part.h, key.width, key.height})
    hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(value));
  return hash;
}

const std::uint8_t* StretchedParts::Texels(const Texture& texture) {
  if (texture.format != TextureFormat::RGB24) return texture.pixels.data();
  if (widenedLife_.lock() != texture.Life() || widenedRevision_ != texture.revision ||
      widened_.empty()) {
    widened_.resize(static_cast<std::size_t>(texture.width) * texture.height * 4);
    for (std::size_t i = 0, j = 0; j < widened_.size(); i += 3, j += 4) {
      std::copy_n(&texture.pixels[i], 3, &widened_[j]);
      widened_[j + 3] = 255;
    }
    widenedLife_ = texture.Life();
    widenedRevision_ = texture.revision;
  }
  return widened_.data();
}

StretchedParts::Entry& StretchedParts::Current(const Texture& texture, RasterRect part, int width,
                                               int height, const std::uint8_t (&tint)[4],
                                               bool finishedWillDo) {
  // An entry for the same part and size is made again in place when its texture or tint
  // changed, so a fading picture keeps one entry.
  const auto [at, added] = index_.try_emplace({&texture, part, width, height}, entries_.size());
  if (added) entries_.emplace_back();
  Entry* found = &entries_[at->second];
  found->lastUsed = frame_;
  const bool upToDate = found->life.lock() == texture.Life() &&
                        found->revision == texture.revision &&
                        std::equal(tint, tint + 4, found->tint) && !found->pixels.empty();
  if (upToDate && (!found->finished || finishedWillDo)) return *found;
  found->texture = &texture;
  found->life = texture.Life();
  found->revision = texture.revision;
  found->part = part;
  found->width = width;
  found->height = height;
  std::copy(tint, tint + 4, found->tint);
  found->finished = false;
  found->pixels.resize(static_cast<std::size_t>(width) * height);
  auto* bytes = reinterpret_cast<std::uint8_t*>(found->pixels.data());
  const std::uint8_t* texels = Texels(texture);
  if (width == part.w && height == part.h) {
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* from =
          texels + (static_cast<std::ptrdiff_t>(part.y + y) * texture.width + part.x) * 4;
      std::copy(from, from + width * 4, bytes + std::ptrdiff_t{y} * width * 4);
    }
  } else {
    StretchLinear({texels, texture.width, texture.height, 4}, part, width, height, bytes);
  }
  Premultiply(bytes, found->pixels.size() * 4, tint);
  return *found;
}

void StretchedParts::EndFrame() {
  const std::size_t before = entries_.size();
  EndKeptPixelsFrame(entries_, frame_, kKeptStretchedBytes, [](const Entry& entry) {
    return entry.pixels.size() * sizeof(std::uint32_t);
  });
  if (entries_.size() == before) return;
  index_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    index_.emplace(Key{entry.texture, entry.part, entry.width, entry.height}, i);
  }
}

}  // namespace engine
