#pragma once

#include "engine/core/behaviour.h"

namespace engine {

// Lets the pointer hit the graphics of the canvas on its object (the graphics whose nearest
// canvas that is). Without an enabled one, that canvas's graphics are drawn but never hit.
class GraphicRaycaster : public Behaviour {
  ENGINE_TYPE(GraphicRaycaster)
};

}  // namespace engine
