#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/screen.h"

namespace engine {

class RectTransform;

// A surface of UI drawn over the world in screen space. A root canvas (one with no canvas
// above it) covers the screen: its rect is the screen size divided by the scale factor, centred
// on the screen, so its canvas units map to screen pixels times the scale factor. The factor
// comes from an enabled CanvasScaler on the same object, else `scaleFactor`.
//
// Canvases draw in ascending `sortingOrder`, equal orders in hierarchy order; within a canvas,
// later objects in the hierarchy draw over earlier ones and children over their parents. A
// nested canvas draws with its parent canvas unless it has `overrideSorting`: then it sorts on
// its own `sortingOrder` among the root canvases.
class Canvas : public Behaviour {
  ENGINE_TYPE(Canvas)

 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
  float scaleFactor = 1.f;

  // No canvas on any ancestor.
  bool isRootCanvas() const;
  // The scale factor in use: the scaler's for this screen, else `scaleFactor`.
  float EffectiveScaleFactor(const Screen& screen) const;
  // Lays a root canvas's rect over the screen; does nothing for nested canvases or objects
  // without a rect transform. The UI system calls it every frame.
  void FitToScreen(const Screen& screen);

 protected:
  void OnEnable() override;
};

}  // namespace engine
