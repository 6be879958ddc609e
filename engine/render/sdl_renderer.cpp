#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/render/color_bytes.h"
#include "engine/render/copy_place.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr float kUpright = 1e-3f;  // pixels of slack when telling an upright quad

SDL_Color ToSdl(Color c) {
  return {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Corners bottom-left, top-left, top-right, bottom-right with straight edges, not mirrored.
bool IsUpright(const glm::vec2 (&c)[4]) {
  return std::abs(c[0].x - c[1].x) < kUpright && std::abs(c[2].x - c[3].x) < kUpright &&
         std::abs(c[0].y - c[3].y) < kUpright && std::abs(c[1].y - c[2].y) < kUpright &&
         c[2].x > c[1].x && c[1].y > c[0].y;
}

// The item's clip as an SDL rectangle (top-left origin, whole pixels); false when it has no area.
bool ClipToSdl(const glm::vec4& clip, float outputHeight, SDL_Rect& out) {
  const long left = std::lround(clip.x);
  const long right = std::lround(clip.x + clip.z);
  const long top = std::lround(outputHeight - (clip.y + clip.w));
  const long bottom = std::lround(outputHeight - clip.y);
  if (right <= left || bottom <= top) return false;
  out = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
         static_cast<int>(bottom - top)};
  return true;
}

// A text item's box in pixels: the length of its top edge and of its left side.
glm::vec2 TextBox(const DrawItem& item) {
  return {glm::length(item.corners[2] - item.corners[1]),
          glm::length(item.corners[0] - item.corners[1])};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offScreen)
    : renderer_(renderer), textures_(renderer), text_(renderer), offScreen_(offScreen) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::RendererDeleter::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}

glm::ivec2 SdlRenderer::OutputSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return {w, h};
}

void SdlRenderer::Draw(Color background, const DrawList& list) {
  drawnSinceEnd_ = true;
  outputHeight_ = static_cast<float>(OutputSize().y);
  const SDL_Color clear = ToSdl(background);
  background_[0] = clear.r;
  background_[1] = clear.g;
  background_[2] = clear.b;
  background_[3] = clear.a;
  drawnOverBackground_ = false;
  pendingClear_ = true;
  if (!software_) FlushClear();
  const SDL_Rect whole{0, 0, OutputSize().x, OutputSize().y};
  const std::size_t cover = software_ ? FindCover(list) : list.items.size();
  // New text is laid out on other threads while the items before it are drawn.
  for (const DrawItem& item : list.items) {
    SDL_Rect shown;
    if (item.kind == DrawItem::Kind::Text &&
        (!item.clipped || ClipToSdl(item.clip, outputHeight_, shown))) {
      text_.Prepare(item, TextBox(item));
    }
  }
  text_.StartPreparing();
  // Runs of items share a clip (a scroll view's rows), so SDL is told only when it changes.
  bool clipping = false;
  SDL_Rect clip{};
  for (std::size_t index = 0; index < list.items.size(); ++index) {
    const DrawItem& item = list.items[index];
    hidden_ = index < cover ? &covered_ : nullptr;
    SDL_Rect wanted{};
    if (item.clipped && !ClipToSdl(item.clip, outputHeight_, wanted)) continue;
    if (item.clipped != clipping || (item.clipped && !SDL_RectEquals(&wanted, &clip))) {
      SDL_RenderSetClipRect(renderer_.get(), item.clipped ? &wanted : nullptr);
      clipping = item.clipped;
      clip = wanted;
    }
    if (item.kind == DrawItem::Kind::Text) {
      DrawText(item, clipping ? clip : whole);
    } else {
      DrawQuad(item, clipping ? clip : whole);
    }
    drawnOverBackground_ = true;
  }
  FlushClear();
  text_.FinishPreparing();
  if (clipping) SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

std::size_t SdlRenderer::FindCover(const DrawList& list) {
  RasterTarget target;
  if (!Target(target)) return list.items.size();
  for (std::size_t index = 0; index < list.items.size(); ++index) {
    const DrawItem& item = list.items[index];
    if (item.kind != DrawItem::Kind::Quad || item.clipped || !item.texture ||
        IsUpright(item.corners)) {
      continue;
    }
    SdlTextureCopy look;
    if (!textures_.Look(*item.texture, look) || look.white || !look.opaque ||
        ToSdl(item.color).a != 255) {
      continue;
    }
    const RasterQuad quad = TurnedQuad(item);
    if (RasterDraws(quad) &&
        CoverSpans(target, {0, 0, target.width, target.height}, quad, item.texture->width,
                   item.texture->height, covered_, clearRows_)) {
      return index;
    }
  }
  return list.items.size();
}

RasterQuad SdlRenderer::TurnedQuad(const DrawItem& item) const {
  const glm::vec4 uv = item.uv;
  RasterQuad quad{{}, {{uv.x, uv.w}, {uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}}};
  for (int i = 0; i < 4; ++i) {
    quad.corners[i] = {item.corners[i].x, outputHeight_ - item.corners[i].y};
  }
  return quad;
}

void SdlRenderer::FlushClear() {
  if (!pendingClear_) return;
  pendingClear_ = false;
  SDL_SetRenderDrawColor(renderer_.get(), background_[0], background_[1], background_[2],
                         background_[3]);
  SDL_RenderClear(renderer_.get());
}

void SdlRenderer::DrawQuad(const DrawItem& item, const SDL_Rect& clip) {
  const Texture* texture = nullptr;
  bool opaque = true;
  glm::vec2 textureSize(1.f);
  if (item.texture) {
    SdlTextureCopy look;
    if (!textures_.Look(*item.texture, look)) return;
    // A tinted copy of plain white (the dim, bars, rims) is a fill of the tint, far cheaper.
    texture = look.white ? nullptr : item.texture;
    opaque = look.opaque;
    textureSize = {static_cast<float>(item.texture->width),
                   static_cast<float>(item.texture->height)};
  }
  const SDL_Color tint = ToSdl(item.color);
  // Blending costs most of a software frame; what covers what is beneath it skips it.
  const SDL_BlendMode blend = opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  const std::uint8_t tintBytes[4] = {tint.r, tint.g, tint.b, tint.a};
  const bool upright = IsUpright(item.corners);
  if (!upright && software_ &&
      RasterTurned(item, clip, item.texture && !texture, blend != SDL_BLENDMODE_NONE)) {
    return;
  }
  // SDL's copy of the texture, uploaded when SDL first draws it (what the raster draws is held
  // by the engine alone), set to blend or not.
  const auto sdlCopy = [&] {
    SDL_Texture* copy = textures_.Get(*texture).texture;
    if (copy) SDL_SetTextureBlendMode(copy, blend);
    return copy;
  };
  const glm::vec2* c = item.corners;
  if (upright) {
    // Edges rounded to whole pixels, not position and size apart, so quads that share an edge
    // (the parts of a sliced image) meet without a gap or an overlap.
    const float left = std::round(c[1].x);
    const float top = std::round(outputHeight_ - c[1].y);
    const SDL_FRect target{left, top, std::round(c[2].x) - left,
                           std::round(outputHeight_ - c[0].y) - top};
    const SDL_Rect whole{static_cast<int>(target.x), static_cast<int>(target.y),
                         static_cast<int>(target.w), static_cast<int>(target.h)};
    if (!texture) {
      FlushClear();
      if (software_ && blend != SDL_BLENDMODE_NONE &&
          RasterUpright(nullptr, {}, whole, clip, tintBytes, true)) {
        return;
      }
      SDL_SetRenderDrawBlendMode(renderer_.get(), blend);
      SDL_SetRenderDrawColor(renderer_.get(), tint.r, tint.g, tint.b, tint.a);
      SDL_RenderFillRectF(renderer_.get(), &target);
      return;
    }
    const SDL_Rect source{static_cast<int>(std::lround(item.uv.x * textureSize.x)),
                          static_cast<int>(std::lround(item.uv.y * textureSize.y)),
                          static_cast<int>(std::lround((item.uv.z - item.uv.x) * textureSize.x)),
                          static_cast<int>(std::lround((item.uv.w - item.uv.y) * textureSize.y))};
    if (source.w > 0 && source.h > 0) {
      if (software_ && RasterUpright(item.texture, source, whole, clip, tintBytes,
                                     blend != SDL_BLENDMODE_NONE)) {
        return;
      }
      SDL_Texture* copy = sdlCopy();
      if (!copy) return;
      FlushClear();
      SDL_SetTextureColorMod(copy, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(copy, tint.a);
      SDL_RenderCopyF(renderer_.get(), copy, &source, &target);
      return;
    }
  }
  SDL_Texture* copy = nullptr;
  if (texture) {
    copy = sdlCopy();
    if (!copy) return;
  } else {
    SDL_SetRenderDrawBlendMode(renderer_.get(), blend);
  }
  FlushClear();
  const glm::vec4 uv = item.uv;
  const SDL_FPoint uvs[4] = {{uv.x, uv.w}, {uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = {{c[i].x, outputHeight_ - c[i].y}, tint, uvs[i]};
  }
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_.get(), copy, vertices, 4, kIndices, 6);
}

bool SdlRenderer::Target(RasterTarget& target) const {
  SDL_Surface* surface = offScreen_;
  if (!surface) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_.get());
    surface = window ? SDL_GetWindowSurface(window) : nullptr;
  }
  if (!surface || SDL_MUSTLOCK(surface)) return false;
  const SDL_PixelFormat& f = *surface->format;
  const auto bytewise = [](Uint32 mask, Uint8 shift) { return mask == 0xffu << shift; };
  if (f.BytesPerPixel != 4 || !bytewise(f.Rmask, f.Rshift) || !bytewise(f.Gmask, f.Gshift) ||
      !bytewise(f.Bmask, f.Bshift) || (f.Amask != 0 && !bytewise(f.Amask, f.Ashift))) {
    return false;
  }
  target.pixels = static_cast<std::uint8_t*>(surface->pixels);
  target.width = surface->w;
  target.height = surface->h;
  target.pitch = surface->pitch;
  target.rShift = f.Rshift;
  target.gShift = f.Gshift;
  target.bShift = f.Bshift;
  target.hasAlpha = f.Amask != 0;
  target.aShift = target.hasAlpha ? f.Ashift : 24;
  return true;
}

bool SdlRenderer::RasterTurned(const DrawItem& item, const SDL_Rect& clip, bool white, bool blend) {
  const RasterQuad quad = TurnedQuad(item);
  RasterTarget target;
  if (!RasterDraws(quad) || !Target(target)) return false;
  const SDL_Color c = ToSdl(item.color);
  const bool overClear = !drawnOverBackground_ && RasterCoversOnce(quad);
  const std::uint8_t tint[4] = {c.r, c.g, c.b, c.a};
  const RasterRect area{clip.x, clip.y, clip.w, clip.h};
  const Texture* texture = white ? nullptr : item.texture;
  const RasterTable table = texture && (!blend || overClear)
                                ? tables_.Get(*texture, target, tint, blend, background_)
                                : RasterTable{};
  // The first copy clears only the pixels around it; anything else comes after a whole clear.
  if (!(table.pixels && pendingClear_ &&
        ClearAround(target, area, quad, table.width, table.height,
                    target.Pack(background_[0], background_[1], background_[2], background_[3]),
                    clearRows_))) {
    FlushClear();
  }
  pendingClear_ = false;
  // What SDL was told so far lands first.
  SDL_RenderFlush(renderer_.get());
  if (!texture) {
    // SDL blends a turned fill through a picture of its own: left to it.
    return !blend && FillQuad(target, area, quad, target.Pack(c.r, c.g, c.b, c.a), hidden_);
  }
  if (table.pixels) {
    // Each texel always becomes the same pixel: over nothing but the cleared screen, or not
    // blended at all.
    return CopyQuad(target, area, quad, table, hidden_);
  }
  // Over anything else: the texels premultiplied once, then blended a pixel at a time.
  static constexpr RasterTarget kRgba{};
  static constexpr std::uint8_t kNothing[4] = {0, 0, 0, 0};
  return BlendQuad(target, area, quad, tables_.Get(*texture, kRgba, tint, true, kNothing), hidden_);
}

bool SdlRenderer::RasterUpright(const Texture* texture, const SDL_Rect& part, const SDL_Rect& rect,
                                const SDL_Rect& clip, const std::uint8_t (&color)[4], bool blend) {
  RasterTarget target;
  if (rect.w <= 0 || rect.h <= 0 || !Target(target)) return false;
  if (!texture) {
    SDL_RenderFlush(renderer_.get());
    BlendRect(target, {clip.x, clip.y, clip.w, clip.h}, {rect.x, rect.y, rect.w, rect.h}, color);
    return true;
  }
  // SDL blends an untinted copy, and copies a tinted one unblended, with other formulas; it
  // stretches only an RGBA texture before blending, and nothing larger than its limit.
  const bool tinted = color[0] != 255 || color[1] != 255 || color[2] != 255 || color[3] != 255;
  constexpr int kLargest = 16384;
  if (tinted != blend || (blend && texture->format != TextureFormat::RGBA32) || part.x < 0 ||
      part.y < 0 || part.x + part.w > texture->width || part.y + part.h > texture->height ||
      rect.w > kLargest || rect.h > kLargest) {
    return false;
  }
  CopyPlace place;
  if (!PlaceCopy({part.x, part.y, part.w, part.h}, {texture->width, texture->height},
                 {rect.x, rect.y, rect.w, rect.h}, {clip.x, clip.y, clip.w, clip.h},
                 {target.width, target.height}, place)) {
    return true;
  }
  const bool stretched = place.part.w != place.width || place.part.h != place.height;
  if (stretched && (place.part.w < 2 || place.part.h < 2)) return false;
  SDL_RenderFlush(renderer_.get());
  const RasterRect window{place.fromX, place.fromY, place.shown.w, place.shown.h};
  if (blend && !pendingClear_) {
    // A part of one colour (a panel's middle) stretches to that colour: a blended fill.
    std::uint8_t plain[4];
    if (PlainPart(*texture, place.part, color, plain)) {
      BlendRect(target, place.shown, place.shown, plain);
      return true;
    }
    BlendPicture(target, place.shown,
                 stretched_.Get(*texture, place.part, place.width, place.height, window, color),
                 window.w);
    return true;
  }
  // Over the screen still to be cleared the copy is the picture blended over the clear colour,
  // and only the pixels around it are cleared.
  if (pendingClear_) {
    FillAround(target, place.shown,
               target.Pack(background_[0], background_[1], background_[2], background_[3]));
    pendingClear_ = false;
  }
  CopyRows(target, place.shown,
           stretched_.Finished(*texture, place.part, place.width, place.height, window, color,
                               target, blend ? background_ : nullptr),
           window.w);
  return true;
}

bool SdlRenderer::RasterText(const PlacedText& piece, int x, int y, const SDL_Rect& clip,
                             const std::uint8_t (&color)[4]) {
  RasterTarget target;
  const int w = static_cast<int>(piece.size.x);
  const int h = static_cast<int>(piece.size.y);
  // Without a tint SDL blends with other formulas.
  if ((color[0] & color[1] & color[2] & color[3]) == 255 ||
      piece.texels.size() != static_cast<std::size_t>(w) * h * 4 || !Target(target)) {
    return false;
  }
  if (piece.tinted.empty() || !std::equal(color, color + 4, piece.tintedBy)) {
    piece.tinted = piece.texels;
    Premultiply(piece.tinted.data(), piece.tinted.size(), color);
    std::copy(color, color + 4, piece.tintedBy);
  }
  // SDL cuts an unstretched copy to the clip and the screen, texel for pixel.
  SDL_Rect shown;
  const SDL_Rect rect{x, y, w, h};
  const SDL_Rect screen{0, 0, target.width, target.height};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&clip, &screen, &visible) || !SDL_IntersectRect(&rect, &visible, &shown)) {
    return true;
  }
  SDL_RenderFlush(renderer_.get());
  for (int row = shown.y; row < shown.y + shown.h; ++row) {
    const std::size_t from = (static_cast<std::size_t>(row - y) * w + (shown.x - x)) * 4;
    BlendPicture(target, {shown.x, row, shown.w, 1}, &piece.tinted[from], w);
  }
  return true;
}

void SdlRenderer::DrawText(const DrawItem& item, const SDL_Rect& clip) {
  FlushClear();
  const glm::vec2 topLeft = item.corners[1];
  const glm::vec2 across = item.corners[2] - topLeft;
  const glm::vec2 down = item.corners[0] - topLeft;
  const glm::vec2 box = TextBox(item);
  // Unit steps of the box's own axes on screen (y up): right along its top, down its side.
  const glm::vec2 right = box.x > 0.f ? across / box.x : glm::vec2(1.f, 0.f);
  const glm::vec2 downward = box.y > 0.f ? down / box.y : glm::vec2(0.f, -1.f);
  const bool upright = std::abs(right.y) < kUpright && right.x > 0.f &&
                       std::abs(downward.x) < kUpright && downward.y < 0.f;

  for (const PlacedText& piece : text_.Layout(item, box)) {
    const Color runColor = piece.run < item.runs.size() ? item.runs[piece.run].color : Color{};
    const SDL_Color tint = ToSdl(Multiply(runColor, item.color));
    if (upright) {
      // Whole pixels keep glyphs crisp.
      const SDL_FRect target{std::round(topLeft.x + piece.topLeft.x),
                             std::round(outputHeight_ - topLeft.y + piece.topLeft.y), piece.size.x,
                             piece.size.y};
      const std::uint8_t tintBytes[4] = {tint.r, tint.g, tint.b, tint.a};
      if (software_ && RasterText(piece, static_cast<int>(target.x), static_cast<int>(target.y),
                                  clip, tintBytes)) {
        continue;
      }
      SDL_SetTextureColorMod(piece.texture, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(piece.texture, tint.a);
      SDL_RenderCopyF(renderer_.get(), piece.texture, nullptr, &target);
      continue;
    }
    const glm::vec2 origin = topLeft + right * piece.topLeft.x + downward * piece.topLeft.y;
    const glm::vec2 corners[4] = {origin + downward * piece.size.y, origin,
                                  origin + right * piece.size.x,
                                  origin + right * piece.size.x + downward * piece.size.y};
    const SDL_FPoint uvs[4] = {{0.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
      vertices[i] = {{corners[i].x, outputHeight_ - corners[i].y}, tint, uvs[i]};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_.get(), piece.texture, vertices, 4, kIndices, 6);
  }
}

void SdlRenderer::Present() {
  SDL_RenderPresent(renderer_.get());
}

bool SdlRenderer::ReadPixels(Texture& into) {
  const glm::ivec2 size = OutputSize();
  if (size.x <= 0 || size.y <= 0) return false;
  into.width = size.x;
  into.height = size.y;
  const bool rgb = into.format == TextureFormat::RGB24;
  into.pixels.resize(static_cast<std::size_t>(size.x) * size.y * into.BytesPerPixel());
  if (SDL_RenderReadPixels(renderer_.get(), nullptr,
                           rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32, into.pixels.data(),
                           size.x * into.BytesPerPixel()) != 0) {
    LogError(std::string("cannot read the screen: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlRenderer::EndFrame() {
  // A screen left unchanged is not drawn again, and what it shows stays ready for when it is.
  if (drawnSinceEnd_) {
    text_.EndFrame();
    tables_.EndFrame();
    stretched_.EndFrame();
  }
  drawnSinceEnd_ = false;
  if (++frame_ % 60 == 0) textures_.Prune();
}

}  // namespace engine
