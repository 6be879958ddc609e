#pragma once

#include "engine/core/behaviour.h"

namespace engine {

// Clips the graphics of its object and of everything beneath it to its rect: the upright box,
// in screen pixels, around the rect transform's four corners (so a turned mask clips to the box
// around it). What lies outside is neither drawn nor hit by the pointer, and a graphic wholly
// outside is not drawn at all. Masks inside masks clip to the part all their boxes share.
// Without a rect transform, or disabled, it clips nothing.
class RectMask final : public Behaviour {
  ENGINE_TYPE(RectMask)
};

}  // namespace engine
