#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Drawn frames a cache of prepared pixels keeps an entry nobody drew.
inline constexpr unsigned kKeptPixelsFrames = 60;

// Ends a drawn frame of such a cache: counts it, drops the entries whose texture is gone, then
// of those not drawn within the last kKeptPixelsFrames frames, the least recently drawn first
// until what the entries hold (`bytes` of each) is no more than `budget` bytes (with none, all
// of them). Entries carry `lastUsed` (a frame) and `life` (the texture's ObjectLife, weakly held).
template <class Entry, class Bytes>
void EndKeptPixelsFrame(std::vector<Entry>& entries, unsigned& frame, std::size_t budget,
                        Bytes bytes) {
  ++frame;
  std::erase_if(entries, [](const Entry& entry) {
    const auto life = entry.life.lock();
    return !life || !life->object;
  });
  std::size_t held = 0;
  for (const Entry& entry : entries)
    held += bytes(entry);
  while (true) {
    auto oldest = entries.end();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (frame - it->lastUsed > kKeptPixelsFrames &&
          (oldest == entries.end() || it->lastUsed < oldest->lastUsed)) {
        oldest = it;
      }
    }
    if (oldest == entries.end() || (budget > 0 && held <= budget)) return;
    held -= bytes(*oldest);
    entries.erase(oldest);
  }
}

template <class Entry>
void EndKeptPixelsFrame(std::vector<Entry>& entries, unsigned& frame) {
  EndKeptPixelsFrame(entries, frame, 0, [](const Entry&) { return std::size_t{0}; });
}

}  // namespace engine
