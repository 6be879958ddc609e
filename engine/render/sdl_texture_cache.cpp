/*
 * Keeps one entry per texture address, holding two separately dated results: what a scan of the
 * pixels found, and the SDL copy made from them. Look and Get both go through Current, which
 * replaces an entry whose address now belongs to another texture and rescans after a revision
 * change; Get alone creates or refills the copy. The cache owns the copies, so a pointer it hands
 * out lasts only until its entry is replaced, pruned or needs another size or format.
 */
#include "engine/render/sdl_texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

// SDL_DestroyRenderer frees a renderer's textures as well, so the cache has to be destroyed before
// its renderer.
SdlTextureCache::~SdlTextureCache() {
  for (auto& [texture, entry] : entries_) {
    if (entry.copy) SDL_DestroyTexture(entry.copy);
  }
}

SdlTextureCache::Entry* SdlTextureCache::Current(const Texture& texture) {
  // SDL_UpdateTexture will read width * height * BytesPerPixel bytes, so a shorter buffer counts
  // as empty; the cast comes first to keep the product out of int.
  if (texture.width <= 0 || texture.height <= 0 ||
      texture.pixels.size() <
          static_cast<std::size_t>(texture.width) * texture.height * texture.BytesPerPixel()) {
    return nullptr;
  }
  Entry& entry = entries_[&texture];
  if (entry.life.lock() != texture.Life()) {
    // Another texture at the address of one gone.
    if (entry.copy) SDL_DestroyTexture(entry.copy);
    entry = Entry{};
    entry.life = texture.Life();
  }
  // A new entry has lookedAt 0, which may equal the texture's revision; looked forces the first
  // scan.
  if (!entry.looked || entry.lookedAt != texture.revision) {
    entry.opaque = true;
    // Index 3 is the first pixel's alpha; the scan stops at the first value below 255, and other
    // formats skip it and stay opaque.
    for (std::size_t i = 3;
         texture.format == TextureFormat::RGBA32 && entry.opaque && i < texture.pixels.size();
         i += 4) {
      entry.opaque = texture.pixels[i] == 255;
    }
    entry.white = entry.opaque && std::all_of(texture.pixels.begin(), texture.pixels.end(),
                                              [](std::uint8_t byte) { return byte == 255; });
    entry.looked = true;
    entry.lookedAt = texture.revision;
  }
  return &entry;
}

bool SdlTextureCache::Look(const Texture& texture, SdlTextureCopy& look) {
  const Entry* entry = Current(texture);
  if (!entry) return false;
  const bool upToDate = entry->copy && entry->revision == texture.revision;
  look = {upToDate ? entry->copy : nullptr, entry->opaque, entry->white};
  return true;
}

SdlTextureCopy SdlTextureCache::Get(const Texture& texture) {
  Entry* found = Current(texture);
  if (!found) return {};
  Entry& entry = *found;
  if (entry.copy && entry.revision == texture.revision) {
    return {entry.copy, entry.opaque, entry.white};
  }
  const bool reusable = entry.copy && entry.width == texture.width &&
                        entry.height == texture.height && entry.format == texture.format;
  if (!reusable) {
    if (entry.copy) SDL_DestroyTexture(entry.copy);
    const bool rgb = texture.format == TextureFormat::RGB24;
    entry.copy = SDL_CreateTexture(renderer_, rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32,
                                   SDL_TEXTUREACCESS_STATIC, texture.width, texture.height);
    // The copy stays null, so the next Get tries again, while failed keeps it from logging again.
    if (!entry.copy) {
      if (!entry.failed) LogError(std::string("cannot upload a texture: ") + SDL_GetError());
      entry.failed = true;
      return {};
    }
    SDL_SetTextureScaleMode(entry.copy, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(entry.copy, nullptr, texture.pixels.data(),
                    texture.width * texture.BytesPerPixel());
  entry.revision = texture.revision;
  entry.width = texture.width;
  entry.height = texture.height;
  entry.format = texture.format;
  return {entry.copy, entry.opaque, entry.white};
}

std::size_t SdlTextureCache::uploaded() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const auto& entry) { return entry.second.copy; }));
}

void SdlTextureCache::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const auto life = it->second.life.lock();
    // The key may point at a destroyed texture, so only the life record is consulted, never the
    // key.
    if (!life || !life->object) {
      if (it->second.copy) SDL_DestroyTexture(it->second.copy);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
