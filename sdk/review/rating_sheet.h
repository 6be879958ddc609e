#pragma once

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace sdk {

// The local in-app review's rating sheet: a panel along the bottom of the screen, over every
// game canvas (the interstitial aside), on a scrim that takes the pointer from what lies
// beneath. It asks for one to five stars and offers "Not now". A tapped star fills the stars up
// to it and the sheet closes a moment later (real time); "Not now" closes it at once. Either
// way `onClosed` gets the stars given, 0 for "Not now", once.
class RatingSheet : public engine::Behaviour {
  ENGINE_TYPE(RatingSheet)

 public:
  static constexpr int kStarCount = 5;
  // Real seconds the filled stars stay on screen before the sheet closes.
  static constexpr double kThanksSeconds = 0.5;

  // 0 until a star is tapped.
  int chosenStars = 0;

  // Builds the sheet on a new canvas in the kept scene.
  static RatingSheet* Open(engine::Engine& engine, std::function<void(int stars)> onClosed);

  // The controls, left to right: stars 1 to 5, then "Not now".
  engine::Button* star(int stars) const;
  engine::Button* notNow() const { return notNow_.Get(); }

  void ChooseStars(int stars);
  void DeclineForNow();

 private:
  engine::Routine CloseAfterThanks();
  void Close(int stars);

  std::function<void(int)> onClosed_;
  std::vector<engine::Ref<engine::Button>> stars_;
  std::vector<engine::Ref<engine::Text>> starLabels_;
  engine::Ref<engine::Button> notNow_;
  engine::Ref<engine::Text> prompt_;
  bool closing_ = false;
};

}  // namespace sdk
