#pragma once

#include <string_view>

#include "engine/data/enum_names.h"

namespace engine {

// The easing curves of tweens, with the standard equations (back eases overshoot by 1.70158).
// Data files and code may name them by their member names: "Linear", "OutQuad", "InOutBack"...
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease every tween gets unless it is given another. The one place it is decided.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps progress in [0, 1] to eased progress. 0 maps to 0 and 1 to 1 for every ease; back and
// elastic eases leave [0, 1] in between. Progress outside [0, 1] is clamped first.
float Evaluate(Ease ease, float progress);

// Answers false (and leaves `ease` as it was) for a name that is not a member.
bool EaseFromName(std::string_view name, Ease& ease);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, {engine::Ease::Linear, "Linear"}, {engine::Ease::InSine, "InSine"},
                  {engine::Ease::OutSine, "OutSine"}, {engine::Ease::InOutSine, "InOutSine"},
                  {engine::Ease::InQuad, "InQuad"}, {engine::Ease::OutQuad, "OutQuad"},
                  {engine::Ease::InOutQuad, "InOutQuad"}, {engine::Ease::InCubic, "InCubic"},
                  {engine::Ease::OutCubic, "OutCubic"}, {engine::Ease::InOutCubic, "InOutCubic"},
                  {engine::Ease::InQuart, "InQuart"}, {engine::Ease::OutQuart, "OutQuart"},
                  {engine::Ease::InOutQuart, "InOutQuart"}, {engine::Ease::InQuint, "InQuint"},
                  {engine::Ease::OutQuint, "OutQuint"}, {engine::Ease::InOutQuint, "InOutQuint"},
                  {engine::Ease::InExpo, "InExpo"}, {engine::Ease::OutExpo, "OutExpo"},
                  {engine::Ease::InOutExpo, "InOutExpo"}, {engine::Ease::InCirc, "InCirc"},
                  {engine::Ease::OutCirc, "OutCirc"}, {engine::Ease::InOutCirc, "InOutCirc"},
                  {engine::Ease::InBack, "InBack"}, {engine::Ease::OutBack, "OutBack"},
                  {engine::Ease::InOutBack, "InOutBack"}, {engine::Ease::InElastic, "InElastic"},
                  {engine::Ease::OutElastic, "OutElastic"},
                  {engine::Ease::InOutElastic, "InOutElastic"},
                  {engine::Ease::InBounce, "InBounce"}, {engine::Ease::OutBounce, "OutBounce"},
                  {engine::Ease::InOutBounce, "InOutBounce"});
