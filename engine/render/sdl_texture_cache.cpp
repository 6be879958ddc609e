#include "engine/render/sdl_texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

SdlTextureCache::~SdlTextureCache() {
  for (auto& [texture, entry] : entries_) {
    if (entry.copy) SDL_DestroyTexture(entry.copy);
  }
}

SdlTextureCopy SdlTextureCache::Get(const Texture& texture) {
  if (texture.width <= 0 || texture.height <= 0 ||
      texture.pixels.size() <
          static_cast<std::size_t>(texture.width) * texture.height * texture.BytesPerPixel()) {
    return {};
  }
  Entry& entry = entries_[&texture];
  const bool sameTexture = entry.life.lock() == texture.Life();
  if (sameTexture && entry.copy && entry.revision == texture.revision) {
    return {entry.copy, entry.opaque, entry.white};
  }

  const bool reusable = sameTexture && entry.copy && entry.width == texture.width &&
                        entry.height == texture.height && entry.format == texture.format;
  if (!reusable) {
    if (entry.copy) SDL_DestroyTexture(entry.copy);
    const bool rgb = texture.format == TextureFormat::RGB24;
    entry.copy = SDL_CreateTexture(renderer_, rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32,
                                   SDL_TEXTUREACCESS_STATIC, texture.width, texture.height);
    if (!entry.copy) {
      if (!sameTexture) LogError(std::string("cannot upload a texture: ") + SDL_GetError());
      entry.life = texture.Life();
      return {};
    }
    SDL_SetTextureScaleMode(entry.copy, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(entry.copy, nullptr, texture.pixels.data(),
                    texture.width * texture.BytesPerPixel());
  entry.life = texture.Life();
  entry.revision = texture.revision;
  entry.width = texture.width;
  entry.height = texture.height;
  entry.format = texture.format;
  entry.opaque = true;
  for (std::size_t i = 3;
       texture.format == TextureFormat::RGBA32 && entry.opaque && i < texture.pixels.size();
       i += 4) {
    entry.opaque = texture.pixels[i] == 255;
  }
  entry.white = entry.opaque && std::all_of(texture.pixels.begin(), texture.pixels.end(),
                                            [](std::uint8_t byte) { return byte == 255; });
  return {entry.copy, entry.opaque, entry.white};
}

void SdlTextureCache::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const auto life = it->second.life.lock();
    if (!life || !life->object) {
      if (it->second.copy) SDL_DestroyTexture(it->second.copy);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
