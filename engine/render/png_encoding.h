#pragma once

#include <string>

namespace engine {

class Texture;

// Encodes `picture` as a PNG file's bytes into `png`. False, with the reason in `error`, when
// it cannot. The desktop encodes with libpng, which the fonts load anyway; the browser build,
// which has no libpng, with SDL_image's writer.
bool EncodePng(const Texture& picture, std::string& png, std::string& error);

}  // namespace engine
