#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

// A tween made of tweens on one timeline (seconds from the sequence's start, its delay not
// counted). Put tweens in right after creating them: from then on the sequence drives them,
// and their own delay, loops and ease apply within their place. A tween in the sequence reads
// its start values when the sequence reaches it. Endless tweens play one loop in a sequence.
// A sequence runs linearly unless given an ease, which then reshapes its whole timeline.
// Callbacks run once each time the timeline passes their moment going forward, in time order,
// also when a frame jumps over them.
class Sequence : public Tween {
 public:
  using Tween::Tween;

  // At the current end of the sequence (the latest end of anything in it).
  Sequence& Append(const Tween& tween);
  // At the same start as the tween put in last (0 when none).
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  // Moves the end of the sequence later by `seconds`.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // Seconds of one loop of the sequence.
  float Length() const;
};

// An empty sequence, added to the running engine's tween runner.
Sequence CreateSequence();

}  // namespace engine
