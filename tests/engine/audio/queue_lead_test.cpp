/*
 * Checks how PlanQueue splits each request into silence to add first and chunk frames to accept,
 * given what is already queued. A table covers single calls at the limits; a simulated run then
 * feeds every plan back into the queue level.
 */
#include "engine/audio/queue_lead.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlanQueue, KeepsTheLeadWithoutStarvingOrGrowing) {
  const QueueLead lead{3528, 5292};  // 80 and 120 ms at 44.1 kHz
  struct Case {
    const char* label;
    std::int64_t queued;
    std::int64_t chunk;
    QueuePlan plan;
  };
  // The lead holds the target and then the maximum. Silence fills an empty queue up to the target,
  // 3528 - 735 = 2793, and a chunk is cut to the room below the maximum, 5292 - 5000 = 292.
  const Case cases[] = {
      {"empty queue is refilled to the target", 0, 735, {2793, 735}},
      {"chunk larger than the target needs no silence", 0, 4000, {0, 4000}},
      {"chunk larger than the maximum is cut", 0, 6000, {0, 5292}},
      {"a running queue takes the chunk as it is", 2000, 735, {0, 735}},
      {"a nearly empty queue is not padded (no gaps mid-sound)", 1, 735, {0, 735}},
      {"the chunk end past the maximum is dropped", 5000, 735, {0, 292}},
      {"a full queue takes nothing", 5292, 735, {0, 0}},
      {"an overfull queue takes nothing", 9000, 735, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const QueuePlan plan = PlanQueue(c.queued, c.chunk, lead);
    EXPECT_EQ(plan.silenceFirst, c.plan.silenceFirst);
    EXPECT_EQ(plan.chunkFrames, c.plan.chunkFrames);
  }
}

TEST(PlanQueue, SteadyFramesSettleAtTheTarget) {
  // A device that takes exactly what each frame adds: the queue must neither drain nor climb.
  const QueueLead lead{3528, 5292};
  std::int64_t queued = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const QueuePlan plan = PlanQueue(queued, 735, lead);
    queued += plan.silenceFirst + plan.chunkFrames;
    // The first pass adds 2793 + 735. Draining leaves 2793, so later passes need 735 and no
    // silence.
    EXPECT_EQ(queued, 3528) << "frame " << frame;
    queued -= 735;
  }
}

}  // namespace
}  // namespace engine
