#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Frames a cache of prepared pixels keeps an entry nobody drew.
inline constexpr unsigned kKeptPixelsFrames = 60;

// Ends a frame of such a cache: counts it, and drops the entries not drawn within the last
// kKeptPixelsFrames frames and those whose texture is gone. Entries carry `lastUsed` (a frame)
// and `life` (the texture's ObjectLife, weakly held).
template <class Entry>
void EndKeptPixelsFrame(std::vector<Entry>& entries, unsigned& frame) {
  ++frame;
  std::erase_if(entries, [&](const Entry& entry) {
    const auto life = entry.life.lock();
    return frame - entry.lastUsed > kKeptPixelsFrames || !life || !life->object;
  });
}

}  // namespace engine
