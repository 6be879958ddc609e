#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct ObjectLife;

// A texture as uploaded (`texture` none when it is not, or its upload failed); `opaque` when
// every pixel's alpha is full, so it can be drawn without blending; `white` when every pixel is
// opaque white, so a tinted copy of it is a plain fill.
struct SdlTextureCopy {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  bool white = false;
};

// The renderer's copies of engine textures. What a texture's pixels are is looked at on first
// use and again when its revision changes; it is uploaded only when SDL is to draw it (a texture
// the raster draws itself is held once, by the engine), and again when its revision or size
// changes. Copies of textures that no longer exist are dropped by Prune.
class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // The texture uploaded; no texture for an empty texture or when the upload fails (logged once
  // per texture).
  SdlTextureCopy Get(const Texture& texture);
  // What Get tells of the texture's pixels, without an upload: `texture` is the copy only when
  // one is up to date. False for an empty texture.
  bool Look(const Texture& texture, SdlTextureCopy& look);
  void Prune();
  std::size_t size() const { return entries_.size(); }
  // Textures uploaded and held by the renderer.
  std::size_t uploaded() const;

 private:
  struct Entry {
    std::weak_ptr<ObjectLife> life;  // tells a texture apart from a later one at its address
    std::uint64_t lookedAt = 0;      // the revision `opaque` and `white` tell of
    bool looked = false;
    bool opaque = false;
    bool white = false;
    std::uint64_t revision = 0;  // the revision uploaded
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    SDL_Texture* copy = nullptr;
    bool failed = false;  // an upload failed (and was logged)
  };
  // The texture's entry, its look up to date; none for an empty texture.
  Entry* Current(const Texture& texture);
  SDL_Renderer* renderer_;
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine
