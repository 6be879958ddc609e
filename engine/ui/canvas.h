#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"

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
//
// A root canvas with a `worldCamera` keeps that camera looking at it: orthographic, half the
// screen's height tall and centred on the screen (its z stays), so the camera's viewport points
// are points of the canvas's world space, one world unit a screen pixel. The canvas still draws
// over the world as any other; none is a plain screen overlay.
//
// `bottomInset` pixels along the screen's bottom are left out of a root canvas: its rect and
// its scale factor are those of the screen above that band (0: the whole screen). Its world
// camera still fits the whole screen.
class Canvas : public Behaviour {
  ENGINE_TYPE(Canvas)

 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
  float scaleFactor = 1.f;
  float bottomInset = 0.f;
  Ref<Camera> worldCamera;

  // No canvas on any ancestor.
  bool isRootCanvas() const;
  // The scale factor in use: the scaler's for this screen, else `scaleFactor`.
  float EffectiveScaleFactor(const Screen& screen) const;
  // Lays a root canvas's rect over the screen and fits its world camera; does nothing for
  // nested canvases or objects without a rect transform. The UI system calls it whenever the
  // screen size or the scenes change.
  void FitToScreen(const Screen& screen);

 protected:
  void OnEnable() override;
};

}  // namespace engine
