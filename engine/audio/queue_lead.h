#pragma once

#include <cstdint>

namespace engine {

// How far ahead of the device the main thread keeps queued sound, in frames. Each frame adds
// about one frame's worth, so the queue stays near `target`; it must stay above the device's own
// buffer to never starve, and is capped so it never grows.
struct QueueLead {
  std::int64_t target = 0;
  std::int64_t maximum = 0;
};

struct QueuePlan {
  std::int64_t silenceFirst = 0;  // frames of silence to queue before the chunk
  std::int64_t chunkFrames = 0;   // frames of the chunk to queue (from its start)
};

// What to queue when `queued` frames are waiting and a chunk of `chunk` frames is ready. An
// empty queue (start-up, or the game stalled) is refilled with silence up to the target, so
// the device does not run dry again at the next frame; a queue that would pass the maximum
// (the game runs ahead of the device) drops the end of the chunk.
QueuePlan PlanQueue(std::int64_t queued, std::int64_t chunk, const QueueLead& lead);

}  // namespace engine
