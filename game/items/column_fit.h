#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/camera/camera_assistant.h"

// Keeps a rect that stretches across its parent's width within the column a wide window shows
// the table in (`column`'s widestAspect): its width is the narrower of the parent's width and
// the parent's height times that aspect, less `margin`, centred on the parent when its pivot
// and anchoredPosition are centred. Set when it is enabled and whenever its rect is resized (a
// change of the parent's width resizes it). No column, or no aspect set: the parent's width
// less `margin`. Units are canvas units.
class ColumnFit : public engine::Behaviour {
  ENGINE_TYPE(ColumnFit)

 public:
  engine::Ref<CameraAssistant> column;
  float margin = 40.f;  // left free beside the rect, both sides together

 protected:
  void OnEnable() override { Fit(); }
  void OnRectResized() override { Fit(); }

 private:
  void Fit();
};
