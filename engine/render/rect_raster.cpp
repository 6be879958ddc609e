#include "engine/render/rect_raster.h"

#include <algorithm>
#include <cstring>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/work_pool.h"
#include "engine/render/kept_pixels.h"
#include "engine/render/pixel_lanes.h"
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

// Premultiplying with a tint, as TintedOver does over nothing: each channel scaled by its tint,
// then the colour by the alpha; scaling by 255 changes nothing, so no case needs telling apart.
class Tinting {
 public:
  explicit Tinting(const std::uint8_t (&tint)[4]) {
    for (int c = 0; c < 4; ++c) {
      tint_[c] = tint[c];
      for (std::uint32_t value = 0; value < 256; ++value)
        tinted_[c][value] = static_cast<std::uint8_t>(Scale(value, tint[c]));
    }
  }

  void Apply(std::uint8_t* rgba, std::size_t bytes) const {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, a channel a 16-bit lane; x / 255 is (x * 0x8081) >> 23 for every x
    // up to 255 * 255, so each step is the scalar one's.
    const __m128i zero = _mm_setzero_si128();
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i tint = _mm_set_epi16(tint_[3], tint_[2], tint_[1], tint_[0], tint_[3], tint_[2],
                                       tint_[1], tint_[0]);
    const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const auto divide = [&](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, magic), 7); };
    // Two pixels: tinted, then the colour by the tinted alpha (the alpha by 255, which keeps it).
    const auto premultiply = [&](__m128i two) {
      const __m128i tinted = divide(_mm_mullo_epi16(two, tint));
      const __m128i alpha = _mm_shufflehi_epi16(
          _mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      const __m128i by =
          _mm_or_si128(_mm_and_si128(colour, alpha), _mm_andnot_si128(colour, _mm_set1_epi16(255)));
      return divide(_mm_mullo_epi16(tinted, by));
    };
    for (; i + 16 <= bytes; i += 16) {
      auto* at = reinterpret_cast<__m128i*>(rgba + i);
      const __m128i four = _mm_loadu_si128(at);
      _mm_storeu_si128(at, _mm_packus_epi16(premultiply(_mm_unpacklo_epi8(four, zero)),
                                            premultiply(_mm_unpackhi_epi8(four, zero))));
    }
#endif
    for (; i + 4 <= bytes; i += 4) {
      const std::uint32_t alpha = tinted_[3][rgba[i + 3]];
      for (int c = 0; c < 3; ++c)
        rgba[i + c] = static_cast<std::uint8_t>(Scale(tinted_[c][rgba[i + c]], alpha));
      rgba[i + 3] = static_cast<std::uint8_t>(alpha);
    }
  }

 private:
  std::uint8_t tint_[4];
  std::uint8_t tinted_[4][256];
};

// RGBA pixels laid out for `target` as they are.
void LayOut(const RasterTarget& target, const std::uint8_t* rgba, std::uint32_t* to, int count) {
  int x = 0;
#if defined(__SSE2__)
  // Four pixels at a time: each channel masked out and shifted to its place.
  const __m128i byte = _mm_set1_epi32(0xff);
  const __m128i r = _mm_cvtsi32_si128(target.rShift);
  const __m128i g = _mm_cvtsi32_si128(target.gShift);
  const __m128i b = _mm_cvtsi32_si128(target.bShift);
  const __m128i a = _mm_cvtsi32_si128(target.aShift);
  for (; x + 4 <= count; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + x * 4));
    __m128i out =
        _mm_or_si128(_mm_or_si128(_mm_sll_epi32(_mm_and_si128(four, byte), r),
                                  _mm_sll_epi32(_mm_and_si128(_mm_srli_epi32(four, 8), byte), g)),
                     _mm_sll_epi32(_mm_and_si128(_mm_srli_epi32(four, 16), byte), b));
    if (target.hasAlpha) out = _mm_or_si128(out, _mm_sll_epi32(_mm_srli_epi32(four, 24), a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), out);
  }
#endif
  for (; x < count; ++x) {
    const std::uint8_t* p = rgba + x * 4;
    to[x] = target.Pack(p[0], p[1], p[2], p[3]);
  }
}

// The rows of a window of a texture's part stretched to `width` x `height` as StretchLinear
// stretches them, or cut from the part as they are when that is its own size, one at a time.
class PartRows {
 public:
  PartRows(const RasterTexels& texels, RasterRect part, int width, int height, RasterRect window)
      : texels_(texels),
        part_(part),
        window_(window),
        stretched_(width != part.w || height != part.h),
        pitch_(std::int64_t{texels.width} * 4),
        origin_(texels.bytes + part.y * pitch_ + std::int64_t{part.x} * 4) {
    if (!stretched_) return;
    const Axis across(part.w, width);
    const Axis down(part.h, height);
    downStart_ = down.start;
    downStep_ = down.step;
    downBefore_ = down.before;
    downLast_ = height - 1 - down.after;
    // Each shown pixel's column of texels and the weight of the next one, the same on every row;
    // the columns at either end take the edge texel alone.
    columns_.resize(static_cast<std::size_t>(window.w));
    rights_.resize(static_cast<std::size_t>(window.w));
    for (int k = 0; k < window.w; ++k) {
      const int j = window.x + k;
      const int position = across.start + j * across.step;
      if (j < across.before) {
        columns_[k] = 0;
        rights_[k] = 0;
      } else if (j < width - across.after) {
        columns_[k] = static_cast<int>(static_cast<std::uint32_t>(position) >> 16) * 4;
        rights_[k] = Fraction(position);
      } else {
        columns_[k] = (part.w - 2) * 4;
        rights_[k] = kWeight;
      }
    }
    blended_.resize(static_cast<std::size_t>(part.w) * 4);
#if defined(__SSE2__)
    // Across in 16-bit lanes, two pixels at a time: each column's channels beside those of the
    // next column, and each pixel's two weights beside each other, so that one multiply-add
    // weighs a channel's pair (a blended channel is at most 128 * 255, a weight at most 128).
    pairs_.resize(static_cast<std::size_t>(part.w) * 8);
    weights_.resize(static_cast<std::size_t>(window.w) * 8);
    for (int k = 0; k < window.w; ++k) {
      for (int c = 0; c < 4; ++c) {
        weights_[k * 8 + c * 2] = static_cast<std::int16_t>(kWeight - rights_[k]);
        weights_[k * 8 + c * 2 + 1] = static_cast<std::int16_t>(rights_[k]);
      }
    }
#endif
  }

  // The window's row `i` (the picture's row window.y + i): window.w RGBA pixels into `out`.
  void Row(int i, std::uint8_t* out) {
    const int y = window_.y + i;
    if (!stretched_) {
      const std::uint8_t* from = origin_ + y * pitch_ + std::int64_t{window_.x} * 4;
      std::memcpy(out, from, static_cast<std::size_t>(window_.w) * 4);
      return;
    }
    // Rows at either end take the edge row alone; the part's row for the pixels' row is blended
    // down once, then across for each pixel.
    const bool inside = y >= downBefore_ && y <= downLast_;
    const int rowPosition = downStart_ + y * downStep_;
    const int row = inside ? static_cast<int>(static_cast<std::uint32_t>(rowPosition) >> 16)
                           : (y < downBefore_ ? 0 : part_.h - 1);
    const int lower = inside ? Fraction(rowPosition) : 0;
    const std::uint8_t* top = origin_ + row * pitch_;
    const std::uint8_t* bottom = inside ? top + pitch_ : top;
    for (std::size_t k = 0; k < blended_.size(); ++k)
      blended_[k] = (kWeight - lower) * top[k] + lower * bottom[k];
    int j = 0;
#if defined(__SSE2__)
    for (int k = 0; k + 1 < part_.w; ++k) {
      for (int c = 0; c < 4; ++c) {
        pairs_[k * 8 + c * 2] = static_cast<std::int16_t>(blended_[k * 4 + c]);
        pairs_[k * 8 + c * 2 + 1] = static_cast<std::int16_t>(blended_[k * 4 + 4 + c]);
      }
    }
    const auto weighed = [&](int pixel) {
      const auto* pair = reinterpret_cast<const __m128i*>(&pairs_[columns_[pixel] * 2]);
      const auto* weight = reinterpret_cast<const __m128i*>(&weights_[pixel * 8]);
      return _mm_srli_epi32(_mm_madd_epi16(_mm_loadu_si128(pair), _mm_loadu_si128(weight)), 14);
    };
    for (; j + 2 <= window_.w; j += 2, out += 8) {
      const __m128i two = _mm_packs_epi32(weighed(j), weighed(j + 1));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(two, two));
    }
#endif
    for (; j < window_.w; ++j, out += 4) {
      const int* left = &blended_[static_cast<std::size_t>(columns_[j])];
      const int right = rights_[j];
      for (int c = 0; c < 4; ++c)
        out[c] =
            static_cast<std::uint8_t>(((kWeight - right) * left[c] + right * left[c + 4]) >> 14);
    }
  }

 private:
  RasterTexels texels_;
  RasterRect part_;
  RasterRect window_;
  bool stretched_;
  std::int64_t pitch_;
  const std::uint8_t* origin_;
  int downStart_ = 0;
  int downStep_ = 0;
  int downBefore_ = 0;
  int downLast_ = 0;
  std::vector<int> columns_;
  std::vector<int> rights_;
  std::vector<int> blended_;
#if defined(__SSE2__)
  std::vector<std::int16_t> pairs_;
  std::vector<std::int16_t> weights_;
#endif
};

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
    x = BlendPixels(row, s, count, step, bgra, target.hasAlpha);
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
  Tinting(tint).Apply(rgba, bytes);
}

bool PlainPart(const Texture& texture, RasterRect part, const std::uint8_t (&tint)[4],
               std::uint8_t (&colour)[4]) {
  if (texture.format != TextureFormat::RGBA32 || part.w <= 0 || part.h <= 0) return false;
  const auto* texels = reinterpret_cast<const std::uint8_t*>(texture.pixels.data());
  const auto at = [&](int x, int y) {
    std::uint32_t texel;
    std::memcpy(&texel, texels + (std::ptrdiff_t{y} * texture.width + x) * 4, 4);
    return texel;
  };
  const std::uint32_t first = at(part.x, part.y);
  for (int y = part.y; y < part.y + part.h; ++y) {
    for (int x = part.x; x < part.x + part.w; ++x) {
      if (at(x, y) != first) return false;
    }
  }
  for (int c = 0; c < 4; ++c)
    colour[c] = static_cast<std::uint8_t>(
        Scale(texels[(std::ptrdiff_t{part.y} * texture.width + part.x) * 4 + c], tint[c]));
  return true;
}

void StretchLinear(const RasterTexels& texels, RasterRect part, int width, int height,
                   RasterRect window, std::uint8_t* out) {
  PartRows rows(texels, part, width, height, window);
  for (int i = 0; i < window.h; ++i)
    rows.Row(i, out + std::ptrdiff_t{i} * window.w * 4);
}

const std::uint8_t* StretchedParts::Get(const Texture& texture, RasterRect part, int width,
                                        int height, RasterRect window,
                                        const std::uint8_t (&tint)[4]) {
  return reinterpret_cast<const std::uint8_t*>(
      Current({&texture, part, width, height, window}, tint, Form{}));
}

const std::uint32_t* StretchedParts::Finished(const Texture& texture, RasterRect part, int width,
                                              int height, RasterRect window,
                                              const std::uint8_t (&tint)[4],
                                              const RasterTarget& target,
                                              const std::uint8_t* under) {
  Form form{true, target, under != nullptr, {}};
  if (under) std::copy(under, under + 4, form.under);
  return Current({&texture, part, width, height, window}, tint, form);
}

bool StretchedParts::Key::operator==(const Key& other) const {
  return texture == other.texture && part == other.part && width == other.width &&
         height == other.height && window == other.window;
}

std::size_t StretchedParts::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<const Texture*>{}(key.texture);
  for (const int value : {key.part.x, key.part.y, key.part.w, key.part.h, key.width, key.height,
                          key.window.x, key.window.y, key.window.w, key.window.h}) {
    hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(value));
  }
  return hash;
}

bool StretchedParts::Form::operator==(const Form& other) const {
  if (finished != other.finished) return false;
  if (!finished) return true;
  return layout.SameLayout(other.layout) && over == other.over &&
         (!over || std::equal(under, under + 4, other.under));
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

const std::uint32_t* StretchedParts::Current(const Key& key, const std::uint8_t (&tint)[4],
                                             const Form& form) {
  // An entry for the same part, size and window is made again in place when its texture, tint
  // or form changed, so a fading picture keeps one entry.
  const auto [at, added] = index_.try_emplace(key, entries_.size());
  if (added) entries_.emplace_back();
  Entry& entry = entries_[at->second];
  entry.lastUsed = frame_;
  const Texture& texture = *key.texture;
  if (entry.pixels && entry.life.lock() == texture.Life() && entry.revision == texture.revision &&
      std::equal(tint, tint + 4, entry.tint) && entry.form == form) {
    return entry.pixels.get();
  }
  entry.key = key;
  entry.life = texture.Life();
  entry.revision = texture.revision;
  std::copy(tint, tint + 4, entry.tint);
  entry.form = form;
  Make(entry, tint);
  return entry.pixels.get();
}

void StretchedParts::Make(Entry& entry, const std::uint8_t (&tint)[4]) {
  const Key& key = entry.key;
  const Texture& texture = *key.texture;
  const int w = key.window.w;
  const std::size_t count = static_cast<std::size_t>(w) * key.window.h;
  if (!entry.pixels || entry.count != count) {
    // Every pixel is written below, so none is zeroed first (a plain new[] leaves them as they
    // are; the browser build's library has no make_unique_for_overwrite).
    entry.pixels.reset(new std::uint32_t[count]);
    entry.count = count;
  }
  const RasterTexels texels{Texels(texture), texture.width, texture.height, 4};
  const Form& form = entry.form;
  const RasterTarget& layout = form.layout;
  const std::uint32_t plain =
      form.over ? layout.Pack(form.under[0], form.under[1], form.under[2], form.under[3]) : 0;
  std::uint32_t* pixels = entry.pixels.get();
  // Each row of rows first..last straight into its final form: stretched, premultiplied, then
  // kept as it is, blended over the plain colour, or laid out for the target.
  const auto band = [&, w](int first, int last) {
    PartRows rows(texels, key.part, key.width, key.height, key.window);
    const Tinting tinting(tint);
    std::vector<std::uint8_t> row(form.finished ? static_cast<std::size_t>(w) * 4 : 0);
    for (int y = first; y < last; ++y) {
      std::uint32_t* to = pixels + static_cast<std::size_t>(y) * w;
      std::uint8_t* bytes = form.finished ? row.data() : reinterpret_cast<std::uint8_t*>(to);
      rows.Row(y, bytes);
      tinting.Apply(bytes, static_cast<std::size_t>(w) * 4);
      if (!form.finished) continue;
      if (form.over) {
        std::fill(to, to + w, plain);
        BlendRow(layout, to, bytes, w, 4);
      } else {
        LayOut(layout, bytes, to, w);
      }
    }
  };
  // A large picture (the glow, the felt: milliseconds on the first frame) is made in bands of
  // rows on the shared pool, some of them by this thread; the rows are the same either way.
  constexpr std::size_t kBandPixels = std::size_t{1} << 16;
  const int bands = static_cast<int>(std::clamp<std::size_t>(
      count / kBandPixels, 1, static_cast<std::size_t>(SharedWorkPool().threads() + 1)));
  if (bands == 1) {
    band(0, key.window.h);
    return;
  }
  std::vector<std::function<void()>> jobs;
  for (int i = 0; i < bands; ++i) {
    const int first = key.window.h * i / bands;
    const int last = key.window.h * (i + 1) / bands;
    jobs.emplace_back([&band, first, last] { band(first, last); });
  }
  SharedWorkPool().Run(std::move(jobs));
}

void StretchedParts::EndFrame() {
  const std::size_t before = entries_.size();
  EndKeptPixelsFrame(entries_, frame_, kKeptStretchedBytes,
                     [](const Entry& entry) { return entry.count * sizeof(std::uint32_t); });
  if (entries_.size() == before) return;
  index_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    index_.emplace(entries_[i].key, i);
}

}  // namespace engine
