/*
 * Works out how much silence and mix to queue.
 */
#include "engine/audio/queue_lead.h"

#include <algorithm>

namespace engine {

QueuePlan PlanQueue(std::int64_t queued, std::int64_t chunk, const QueueLead& lead) {
  QueuePlan plan;
  // With target 3528, maximum 5292 and chunk 735, an empty queue gets 2793 silent frames, leaving
  // room for 2499.
  if (queued <= 0) plan.silenceFirst = std::max<std::int64_t>(lead.target - chunk, 0);
  const std::int64_t room = lead.maximum - std::max<std::int64_t>(queued, 0) - plan.silenceFirst;
  plan.chunkFrames = std::clamp<std::int64_t>(chunk, 0, std::max<std::int64_t>(room, 0));
  return plan;
}

}  // namespace engine
