#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas.h"
#include "framework/shared_enums.h"

// The base of every popup: its own canvas and sorting order, its open and close animations
// (0.2 s scale tweens with back easing, in real time) and sounds, and the settings the popup
// manager reads. Concrete popups override the hooks below, listed in slot order.
//
// Per open a copy receives, in order: type and closeEvent, SetSortingOrder, PlayOpenSound,
// OnPopupOpen, OnPopupShow, PlayOpenAnimation. Per close by the manager: PlayCloseSound,
// PlayCloseAnimation(true). Hidden under a popup that may not overlap: PlayCloseAnimation(false)
// without a sound; shown again: PlayOpenAnimation and OnPopupShow only.
class Popup : public engine::Behaviour {
  ENGINE_TYPE(Popup)

 public:
  engine::Ref<engine::Canvas> canvas;  // added by the creation hook; not a data field
  // The kind it was opened as; set by PopupManager::Open. "kind" in data: "type" names the
  // component there.
  E_Popup type = E_Popup::Null;
  // Runs after the popup closed itself through OnPopupClose; set by every Open (none: skipped).
  std::function<void()> closeEvent;
  bool isOpenTweening = true;                             // false: opening is immediate
  bool isCloseTweening = true;                            // false: closing is immediate
  bool useBackBlockRayCastTarget = true;                  // the blocking layer catches taps
  engine::Color colorBackBlock{0.f, 0.f, 0.f, 0.78431f};  // the layer's colour, faded in to
  E_SFX openSound = E_SFX::Null;                          // Null becomes popup_open at creation
  E_SFX closeSound = E_SFX::Null;                         // Null becomes popup_close at creation
  bool canBackButtonClose = true;  // the back key closes it while it is on top
  bool useBackBlockClose = true;   // a tap on its blocking layer closes it while it is on top
  bool canOverlapPopup = false;    // shown over the popup beneath without hiding it

  // The animations and their moments, for derived popups. The base animations set the local
  // scale to 1, then tween it from 0 to 1 (OutBack) or from 1 to 0 (InBack) over 0.2 s.
  virtual void OnOpenAnimationStart() {}
  virtual void OnOpenAnimationEnd() {}
  virtual engine::Sequence OpenAnimation();
  virtual void OnCloseAnimationStart() {}
  virtual void OnCloseAnimationEnd() {}
  virtual engine::Sequence CloseAnimation();
  // OnPopupOpen once per open; OnPopupShow (calls SetUILayer) per open and per
  // return to the top; OnPopupClose: the top popup closes itself, then closeEvent runs.
  virtual void SetUILayer() {}
  virtual void OnPopupOpen() {}
  virtual void OnPopupShow();
  virtual void OnPopupClose();

  // OnOpenAnimationStart, then the open animation in unscaled time, OnOpenAnimationEnd at its
  // end (at once when isOpenTweening is false). Stops an animation of this popup still running.
  void PlayOpenAnimation();
  // OnCloseAnimationStart, then the close animation in unscaled time and CloseAnimationEnd at
  // its end (at once when isCloseTweening is false). Stops an animation still running.
  void PlayCloseAnimation(bool isRemove);
  // Stops the open or close animation where it is, without its end or its hooks.
  void StopAnimation();
  // OnCloseAnimationEnd, then hands the object back to the pool (isRemove) or deactivates it.
  void CloseAnimationEnd(bool isRemove);
  void PlayOpenSound();
  void PlayCloseSound();
  // Override sorting on, sorting order 2 * order + 1 (order: popups open beneath this one).
  void SetSortingOrder(int order);
  int GetSortingOrder() const;

 protected:
  // The creation hook: adds the canvas (override sorting) and a graphic ray-caster,
  // and fills in the default sounds. Derived popups call the base first.
  void OnCreate() override;

 private:
  engine::Tween animation_;  // the open or close animation last started
};
