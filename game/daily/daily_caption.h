#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

// Sits on the score's caption. While the game in progress is a daily challenge the caption reads
// `dailyText`, so the player sees which game the score counts for; in a free game it keeps its
// own text.
class DailyCaption : public engine::Behaviour {
  ENGINE_TYPE(DailyCaption)

 public:
  engine::Ref<engine::Text> label;  // the caption
  std::string dailyText = "DAILY SCORE";

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  std::string ownText_;  // the label's own text
  bool daily_ = false;
};
