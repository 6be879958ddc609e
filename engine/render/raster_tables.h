#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/quad_raster.h"

namespace engine {

class Texture;
struct ObjectLife;

// Textures turned into finished pixels for the raster, kept while they are used: each texel
// tinted (and blended over one colour) as TintedOver does. A table is made again when its
// texture is repainted or replaced; tables not used for a while are dropped.
class RasterTables {
 public:
  // The table of `texture` tinted by `tint`, blended over `under` when `blend`, in the target's
  // format. Valid until the next Get or EndFrame.
  RasterTable Get(const Texture& texture, const RasterTarget& target, const std::uint8_t (&tint)[4],
                  bool blend, const std::uint8_t (&under)[4]);
  // Once a drawn frame: drops the tables no frame has used for a second or so.
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const Texture* texture = nullptr;
    std::weak_ptr<ObjectLife> life;
    std::uint64_t revision = 0;
    RasterTarget format;  // shifts and alpha only
    std::uint8_t tint[4]{};
    bool blend = false;
    std::uint8_t under[4]{};
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    unsigned lastUsed = 0;
  };
  bool Matches(const Entry& entry, const Texture& texture, const RasterTarget& target,
               const std::uint8_t (&tint)[4], bool blend, const std::uint8_t (&under)[4]) const;

  std::vector<Entry> entries_;
  unsigned frame_ = 0;
};

}  // namespace engine
