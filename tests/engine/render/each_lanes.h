#pragma once

#include <gtest/gtest.h>

#include "engine/render/pixel_lanes.h"

namespace render_test {

// Calls `run(lanes)` once for each lane width this processor runs, with the raster pinned to it,
// and leaves the lanes as they were.
template <class Run>
void ForEachLanes(Run run) {
  const engine::PixelLanes was = engine::UsedLanes();
  for (const engine::PixelLanes lanes : {engine::PixelLanes::One, engine::PixelLanes::Eight}) {
    if (lanes == engine::PixelLanes::Eight && !engine::HasEightLanes()) continue;
    engine::UseLanes(lanes);
    SCOPED_TRACE(lanes == engine::PixelLanes::One ? "one lane" : "eight lanes");
    run(lanes);
  }
  engine::UseLanes(was);
}

}  // namespace render_test
