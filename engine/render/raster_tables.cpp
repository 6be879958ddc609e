/*
 * Keeps tables of finished pixels, so that drawing a texture again with the same tint, blending
 * and target layout needs no arithmetic per texel. Get looks for a matching entry, else refills a
 * stale one of the same texture or adds one, computing its pixels with TintedOver. It stamps the
 * entry with the frame counter, which EndFrame passes on with the entries to EndKeptPixelsFrame.
 */
#include "engine/render/raster_tables.h"

#include <algorithm>
#include <cstring>

#include "engine/render/kept_pixels.h"
#include "engine/render/texture.h"

namespace engine {
bool RasterTables::Matches(const Entry& entry, const Texture& texture, const RasterTarget& target,
                           const std::uint8_t (&tint)[4], bool blend,
                           const std::uint8_t (&under)[4]) const {
  // A new texture can get a dead one's address, so the pointer alone is not enough; the life must
  // match too.
  return entry.texture == &texture && entry.life.lock() == texture.Life() &&
         entry.revision == texture.revision && entry.width == texture.width &&
         entry.height == texture.height && entry.format.SameLayout(target) &&
         std::memcmp(entry.tint, tint, 4) == 0 && entry.blend == blend &&
         (!blend || std::memcmp(entry.under, under, 4) == 0);
}

RasterTable RasterTables::Get(const Texture& texture, const RasterTarget& target,
                              const std::uint8_t (&tint)[4], bool blend,
                              const std::uint8_t (&under)[4]) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return Matches(entry, texture, target, tint, blend, under);
  });
  if (found == entries_.end()) {
    // The table of an older revision of the same texture is the one to reuse.
    found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
      // A current entry that differs only in tint or blending is left alone, so one texture can
      // have several tables at once.
      return entry.texture == &texture &&
             (entry.revision != texture.revision || entry.life.lock() != texture.Life());
    });
    if (found == entries_.end()) found = entries_.emplace(entries_.end());
    Entry& entry = *found;
    entry.texture = &texture;
    entry.life = texture.Life();
    entry.revision = texture.revision;
    entry.format = target;
    std::memcpy(entry.tint, tint, 4);
    entry.blend = blend;
    std::memcpy(entry.under, under, 4);
    entry.width = texture.width;
    entry.height = texture.height;
    const int bytes = texture.BytesPerPixel();
    entry.pixels.resize(static_cast<std::size_t>(texture.width) * texture.height);
    for (std::size_t i = 0; i < entry.pixels.size(); ++i) {
      entry.pixels[i] = TintedOver(target, &texture.pixels[i * bytes], bytes, tint, blend, under);
    }
  }
  found->lastUsed = frame_;
  // The table borrows the entry's pixels, so it holds only until that entry is refilled or
  // removed.
  return {found->pixels.data(), found->width, found->height};
}

void RasterTables::EndFrame() {
  EndKeptPixelsFrame(entries_, frame_);
}

}  // namespace engine
