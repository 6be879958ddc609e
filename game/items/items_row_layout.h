#pragma once

#include "engine/core/behaviour.h"

// Lays the active children of its rect out in rows, every late frame: child i stands at
// anchored position ((i mod n) * spacing, (i div n) * rowHeight), n being how many fit across
// the rect (at least one). The children are expected to anchor and pivot at their left middle;
// later rows grow upwards. Units are canvas units.
class ItemsRowLayout : public engine::Behaviour {
  ENGINE_TYPE(ItemsRowLayout)

 public:
  float spacing = 80.f;
  float rowHeight = 80.f;

 protected:
  void OnLateFrame() override;
};
