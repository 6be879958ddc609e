#include "engine/render/frame_pacer.h"

#include <cmath>

namespace engine {

double FramePacer::PeriodFor(int framesPerSecond) {
  return 1.0 / (framesPerSecond > 0 ? framesPerSecond : 60);
}

unsigned FramePacer::WaitMilliseconds(double now, int framesPerSecond) {
  const double period = PeriodFor(framesPerSecond);
  // The first frame has no schedule yet, and one far behind starts a new one, both at once.
  if (nextDeadline_ < 0.0 || now - (nextDeadline_ + period) > period) {
    nextDeadline_ = now;
  } else {
    nextDeadline_ += period;
  }
  const double wait = nextDeadline_ - now;
  return wait > 0.0 ? static_cast<unsigned>(std::floor(wait * 1000.0)) : 0u;
}

}  // namespace engine
