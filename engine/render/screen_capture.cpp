/*
 * Fills a texture with the current screen by asking the running engine's ScreenReader systems for
 * it, and falls back to one flat colour when none delivers. Without an engine the texture stays
 * untouched.
 */
#include "engine/render/screen_capture.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/color_bytes.h"
#include "engine/render/texture.h"

namespace engine {
void CaptureScreen(Texture& into) {
  Engine* engine = Engine::Current();
  if (!engine) {
    LogError("CaptureScreen needs a running engine");
    return;
  }
  bool read = false;
  engine->ForEachSystem<ScreenReader>([&](ScreenReader& reader) {
    // The first reader to succeed wins; later ones are not asked, so they cannot overwrite its
    // picture.
    if (!read) read = reader.ReadScreen(into);
  });
  if (read) {
    ++into.revision;
    return;
  }
  const Camera* camera = Camera::main();
  const Color fill = camera ? camera->backgroundColor : Color{0.f, 0.f, 0.f, 1.f};
  const std::uint8_t rgba[4] = {ChannelToByte(fill.r), ChannelToByte(fill.g), ChannelToByte(fill.b),
                                ChannelToByte(fill.a)};
  into.width = std::max(engine->screen().width, 0);
  into.height = std::max(engine->screen().height, 0);
  const std::size_t step = static_cast<std::size_t>(into.BytesPerPixel());
  into.pixels.resize(static_cast<std::size_t>(into.width) * into.height * step);
  for (std::size_t i = 0; i < into.pixels.size(); i += step) {
    // Copies just the leading channels the format holds: at 3 bytes per pixel, red, green and blue
    // without alpha.
    std::copy_n(std::begin(rgba), step, into.pixels.begin() + static_cast<long>(i));
  }
  ++into.revision;
}

}  // namespace engine
