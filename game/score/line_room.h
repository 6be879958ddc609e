#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

// Gives a popup's optional line its room only while the line shows. While `line` is hidden,
// `panel` (the popup's background, stretched over it) is `room` units shorter, half at its top
// and half at its bottom, every rect of `above` moves down by half of `room` and every rect of
// `below` moves up by it, so the popup keeps even margins and no gap where the line would be.
// Checked when enabled and every late frame, since the line is shown and hidden by others;
// positions are set only when the line's state changes. Canvas units.
class LineRoom : public engine::Behaviour {
  ENGINE_TYPE(LineRoom)

 public:
  engine::Ref<engine::SceneObject> line;  // none: nothing moves
  engine::Ref<engine::RectTransform> panel;
  std::vector<engine::Ref<engine::RectTransform>> above;
  std::vector<engine::Ref<engine::RectTransform>> below;
  float room = 0.f;  // the line's height with its gap to the rect above it

 protected:
  void OnCreate() override;
  void OnEnable() override { Apply(); }
  void OnLateFrame() override { Apply(); }

 private:
  void Apply();

  // Where `panel`, `above` and `below` stand with the line shown, taken when created.
  float panelHeight_ = 0.f;
  std::vector<float> aboveY_;
  std::vector<float> belowY_;
  int applied_ = -1;  // 1 shown, 0 hidden, -1 not yet applied
};
