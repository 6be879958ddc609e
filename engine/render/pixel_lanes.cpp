#include "engine/render/pixel_lanes.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SHELLGAME_EIGHT_LANES 1
#endif

namespace engine {
namespace {

std::atomic<PixelLanes>& Pinned() {
  static std::atomic<PixelLanes> lanes{HasEightLanes() ? PixelLanes::Eight : PixelLanes::One};
  return lanes;
}

bool Eight() {
  return Pinned().load(std::memory_order_relaxed) == PixelLanes::Eight;
}

#if defined(SHELLGAME_EIGHT_LANES)

[[gnu::target("avx2")]] void FillEight(std::uint32_t* at, int count, std::uint32_t pixel) {
  const __m256i eight = _mm256_set1_epi32(static_cast<int>(pixel));
  int k = 0;
  for (; k + 8 <= count; k += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + k), eight);
  if (k == count) return;
  // The last eight again, over some already set, rather than a pixel at a time.
  if (count >= 8) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + count - 8), eight);
    return;
  }
  if (count >= 4) {
    const __m128i four = _mm256_castsi256_si128(eight);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at + count - 4), four);
    return;
  }
  for (; k < count; ++k)
    at[k] = pixel;
}

// Two pixels of each 128-bit half of `over` (premultiplied) blended over those of `under`, a
// channel a 16-bit lane, as the four-lane blend does: x / 255 is (x * 0x8081) >> 23 for every x
// up to 255 * 255.
[[gnu::target("avx2")]] __m256i BlendHalves(__m256i over, __m256i under, bool bgra, __m256i keep) {
  if (bgra) {
    over = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(over, _MM_SHUFFLE(3, 0, 1, 2)),
                                  _MM_SHUFFLE(3, 0, 1, 2));
  }
  const __m256i alpha = _mm256_shufflehi_epi16(
      _mm256_shufflelo_epi16(over, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i product =
      _mm256_mullo_epi16(under, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha));
  const __m256i kept = _mm256_srli_epi16(
      _mm256_mulhi_epu16(product, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
  return _mm256_and_si256(_mm256_add_epi16(over, kept), keep);
}

[[gnu::target("avx2")]] int BlendEight(std::uint32_t* row, const std::uint8_t* source, int count,
                                       int step, bool bgra, bool keepAlpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i keep = keepAlpha
                           ? _mm256_set1_epi16(-1)
                           : _mm256_set1_epi64x(static_cast<long long>(0x0000ffffffffffffULL));
  std::uint32_t one = 0;
  if (step == 0) std::memcpy(&one, source, 4);
  const __m256i plain = _mm256_set1_epi32(static_cast<int>(one));
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i over =
        step == 0 ? plain : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x * step));
    auto* at = reinterpret_cast<__m256i*>(row + x);
    const __m256i under = _mm256_loadu_si256(at);
    // Within each half the low two pixels, then the high two; packing puts them back in order.
    const __m256i low = BlendHalves(_mm256_unpacklo_epi8(over, zero),
                                    _mm256_unpacklo_epi8(under, zero), bgra, keep);
    const __m256i high = BlendHalves(_mm256_unpackhi_epi8(over, zero),
                                     _mm256_unpackhi_epi8(under, zero), bgra, keep);
    _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
  }
  return x;
}

// Numbers in 32-bit lanes: a remainder plus its step stays below 2^31 while the area is at most
// 2^30, and indices wrap exactly, so those of the pixels read come out right.
constexpr std::int64_t kLargestArea = std::int64_t{1} << 30;

// How many texels across and rows down the quotients move over eight pixels, the remainders'
// carries folded in.
struct EightPixels {
  std::int64_t across = 0;
  std::int64_t down = 0;

  explicit EightPixels(const TexelSteps& s)
      : across(8 * s.dqu + 8 * s.dru / s.area), down(8 * s.dqv + 8 * s.drv / s.area) {}
  // Whether eight pixels mostly read no more than eight texels of one row of the table.
  bool Near() const { return across >= -8 && across <= 8 && down >= -1 && down <= 0; }
};

[[gnu::target("avx2")]] void GatherEight(std::uint32_t* out, int count, const TexelSteps& s,
                                         EightPixels eight, const std::uint32_t* table,
                                         std::int64_t size) {
  const std::int64_t area = s.area;
  const std::int64_t step = s.dqv * s.width + s.dqu;
  // The first eight pixels a pixel at a time, each lane's start.
  alignas(32) std::int32_t index[8];
  alignas(32) std::int32_t ru[8];
  alignas(32) std::int32_t rv[8];
  std::int64_t i = s.index;
  std::int64_t u = s.ru;
  std::int64_t v = s.rv;
  for (int k = 0; k < 8; ++k) {
    index[k] = static_cast<std::int32_t>(i);
    ru[k] = static_cast<std::int32_t>(u);
    rv[k] = static_cast<std::int32_t>(v);
    u += s.dru;
    v += s.drv;
    i += step;
    if (u >= area) {
      u -= area;
      ++i;
    }
    if (v >= area) {
      v -= area;
      i += s.width;
    }
  }
  const __m256i stepIndex =
      _mm256_set1_epi32(static_cast<std::int32_t>(eight.down * s.width + eight.across));
  const __m256i stepU = _mm256_set1_epi32(static_cast<std::int32_t>(8 * s.dru % area));
  const __m256i stepV = _mm256_set1_epi32(static_cast<std::int32_t>(8 * s.drv % area));
  const __m256i whole = _mm256_set1_epi32(static_cast<std::int32_t>(area));
  const __m256i last = _mm256_set1_epi32(static_cast<std::int32_t>(area - 1));
  const __m256i width = _mm256_set1_epi32(static_cast<std::int32_t>(s.width));
  const __m256i seven = _mm256_set1_epi32(7);
  // Texels met left to right: the first lane's is the lowest; right to left, the last lane's.
  const __m256i lowest = _mm256_set1_epi32(eight.across >= 0 ? 0 : 7);
  const std::int64_t lastLoad = size - 8;
  __m256i lanes = _mm256_load_si256(reinterpret_cast<const __m256i*>(index));
  __m256i lanesU = _mm256_load_si256(reinterpret_cast<const __m256i*>(ru));
  __m256i lanesV = _mm256_load_si256(reinterpret_cast<const __m256i*>(rv));
  int k = 0;
  for (; k + 8 <= count; k += 8) {
    // Eight pixels mostly read eight texels in a row or fewer: loaded at once and shuffled into
    // place. Where they do not (a row of the table down within the eight), each is fetched.
    const __m256i from = _mm256_permutevar8x32_epi32(lanes, lowest);
    const std::int32_t first = _mm256_cvtsi256_si32(from);
    const __m256i offsets = _mm256_sub_epi32(lanes, from);
    const __m256i near = _mm256_cmpeq_epi32(_mm256_min_epu32(offsets, seven), offsets);
    __m256i texels;
    if (_mm256_movemask_epi8(near) == -1 && first <= lastLoad) {
      texels = _mm256_permutevar8x32_epi32(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(table + first)), offsets);
    } else {
      texels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), lanes, 4);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), texels);
    lanesU = _mm256_add_epi32(lanesU, stepU);
    lanesV = _mm256_add_epi32(lanesV, stepV);
    const __m256i carryU = _mm256_cmpgt_epi32(lanesU, last);
    const __m256i carryV = _mm256_cmpgt_epi32(lanesV, last);
    lanesU = _mm256_sub_epi32(lanesU, _mm256_and_si256(carryU, whole));
    lanesV = _mm256_sub_epi32(lanesV, _mm256_and_si256(carryV, whole));
    // A carry is -1 in its lane: one texel across, or a row of the table down.
    lanes = _mm256_add_epi32(_mm256_sub_epi32(_mm256_add_epi32(lanes, stepIndex), carryU),
                             _mm256_and_si256(carryV, width));
  }
  if (k == count) return;
  _mm256_store_si256(reinterpret_cast<__m256i*>(index), lanes);
  for (int j = 0; k < count; ++k, ++j)
    out[k] = table[index[j]];
}

#endif

}  // namespace

bool HasEightLanes() {
#if defined(SHELLGAME_EIGHT_LANES)
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
#else
  return false;
#endif
}

PixelLanes UsedLanes() {
  return Eight() ? PixelLanes::Eight : PixelLanes::One;
}

void UseLanes(PixelLanes lanes) {
  Pinned().store(
      lanes == PixelLanes::Eight && HasEightLanes() ? PixelLanes::Eight : PixelLanes::One,
      std::memory_order_relaxed);
}

void FillPixels(std::uint32_t* at, int count, std::uint32_t pixel) {
#if defined(SHELLGAME_EIGHT_LANES)
  if (Eight()) {
    FillEight(at, count, pixel);
    return;
  }
#endif
  std::fill(at, at + std::max(count, 0), pixel);
}

int BlendPixels(std::uint32_t* row, const std::uint8_t* source, int count, int step, bool bgra,
                bool keepAlpha) {
#if defined(SHELLGAME_EIGHT_LANES)
  if (Eight()) return BlendEight(row, source, count, step, bgra, keepAlpha);
#else
  (void)row;
  (void)source;
  (void)count;
  (void)step;
  (void)bgra;
  (void)keepAlpha;
#endif
  return 0;
}

bool GatherTexels(std::uint32_t* out, int count, const TexelSteps& steps,
                  const std::uint32_t* table, std::int64_t size) {
#if defined(SHELLGAME_EIGHT_LANES)
  // Eight pixels that cross more texels (a shrunk picture) would each be fetched, which is no
  // faster than a pixel at a time.
  if (Eight() && steps.area <= kLargestArea && count >= 8) {
    const EightPixels eight(steps);
    if (eight.Near()) {
      GatherEight(out, count, steps, eight, table, size);
      return true;
    }
  }
#else
  (void)out;
  (void)count;
  (void)steps;
  (void)table;
  (void)size;
#endif
  return false;
}

}  // namespace engine
