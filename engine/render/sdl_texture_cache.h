#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct ObjectLife;

// A texture as uploaded; `opaque` when every pixel's alpha is full, so it can be drawn without
// blending; `white` when every pixel is opaque white, so a tinted copy of it is a plain fill.
struct SdlTextureCopy {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  bool white = false;
};

// The renderer's copies of engine textures. A texture is uploaded on first use and again when
// its revision or size changes; copies of textures that no longer exist are dropped by Prune.
class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // No texture for an empty texture or when the upload fails (logged once per texture).
  SdlTextureCopy Get(const Texture& texture);
  void Prune();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<ObjectLife> life;  // tells a texture apart from a later one at its address
    std::uint64_t revision = 0;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    SDL_Texture* copy = nullptr;
    bool opaque = false;
    bool white = false;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine
