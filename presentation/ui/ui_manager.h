#pragma once

#include <glm/vec2.hpp>

#include "engine/data/enum_names.h"
#include "framework/singleton/mono_singleton.h"
#include "presentation/ui/ui_event.h"

// The platform's screen orientation codes; the UI manager reports only Portrait and
// LandscapeLeft.
enum class ScreenOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
};

using EventOrientation = UiEvent<ScreenOrientation>;
using EventChangeResolution = UiEvent<glm::vec2>;

// The screen the UI is laid out for. Measures the bands a notch or rounded corners cut from the
// top and the bottom of the screen, in reference units (the reference height over the screen's
// height in pixels), and tells orientation listeners, on the fixed step, when the screen turns
// between portrait and landscape.
class UIManager : public MonoSingleton<UIManager> {
  ENGINE_TYPE(UIManager)

 public:
  glm::vec2 referenceResolution{720.f, 1280.f};  // UI units
  // The orientation last told to listeners; Unknown until the scene or a change sets it.
  ScreenOrientation CurrentOrientationLandscapeOrPortrait = ScreenOrientation::Unknown;
  EventOrientation eventOrientation;
  EventChangeResolution eventChangeResolution;

  // Watches the screen's shape, only while someone listens: wider than high is LandscapeLeft,
  // otherwise (a square too) Portrait; a value that differs from the stored one is stored and
  // told. Runs every fixed step.
  void CheckOrientation();
  // Stores the reference resolution, then tells the resolution listeners.
  void SetResolution(glm::vec2 resolution);
  // The band above the safe area, in reference units; 0 without a notch.
  float GetNotchHeight() const;
  // The band below the safe area, in reference units; 0 without one.
  float GetSafeAreaStartY() const;

 protected:
  void OnFixedStep() override { CheckOrientation(); }
};

ENGINE_ENUM_NAMES(ScreenOrientation, {ScreenOrientation::Unknown, "Unknown"},
                  {ScreenOrientation::Portrait, "Portrait"},
                  {ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
                  {ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
                  {ScreenOrientation::LandscapeRight, "LandscapeRight"});
