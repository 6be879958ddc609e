#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/data/enum_names.h"
#include "engine/ui/rect_transform.h"

// Fits a panel to a notch once, when its object is created: the panel's top edge moves down by
// the notch height (ReduceTop), or its bottom edge does (IncreaseBottom: the panel grows
// downwards). Not redone when the screen changes, nor for a pooled copy handed out again.
class NotchScreenPanel : public engine::Behaviour {
  ENGINE_TYPE(NotchScreenPanel)

 public:
  enum class SupportNotchType : int { ReduceTop = 0, IncreaseBottom = 1 };

  engine::Ref<engine::RectTransform> RT;  // its own rect, taken when created
  SupportNotchType supportNotchType = SupportNotchType::ReduceTop;

  // Applies the adjustment `supportNotchType` names to RT; other values do nothing.
  void SetNotchScreenPanel();

 protected:
  void OnCreate() override;
};

ENGINE_ENUM_NAMES(NotchScreenPanel::SupportNotchType,
                  {NotchScreenPanel::SupportNotchType::ReduceTop, "ReduceTop"},
                  {NotchScreenPanel::SupportNotchType::IncreaseBottom, "IncreaseBottom"});
