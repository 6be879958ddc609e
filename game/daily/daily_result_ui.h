#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The end popup's bests and the daily game's "copy result". Each time the popup opens: `bests`
// shows the all-time best ("BEST 4200") and, after a daily game, the day's best beside it
// ("BEST 4200   DAILY BEST 3100"); `newBest`'s object is shown only when the game beat the best
// stored before it, reading "NEW BEST!", or "NEW DAILY BEST!" when it beat only the day's;
// `copyButton`'s object is shown only after a daily game, with `rowPartner` (the control
// sharing its row) moved aside for it and centred otherwise.
// A press puts DailyResultText of the day and the game's score on the clipboard.
class DailyResultUI : public engine::Behaviour {
  ENGINE_TYPE(DailyResultUI)

 public:
  engine::Ref<engine::Text> bests;
  engine::Ref<engine::Text> newBest;  // none: the popup never says so
  engine::Ref<engine::Button> copyButton;
  engine::Ref<engine::Text> copyLabel;            // "COPY RESULT", "COPIED!" once pressed
  engine::Ref<engine::RectTransform> rowPartner;  // none: nothing moves

  // Half the distance between the centres of the copy button and its row partner, pixels.
  static constexpr float kRowOffset = 120.f;

  void Refresh();
  void OnClickCopy();

 protected:
  void OnCreate() override;
  void OnEnable() override { Refresh(); }
};
