#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/singleton/mono_singleton.h"

// The loading overlay with an optional message, over whatever shows. It fades in over 0.2 s of
// game time (the tween's default, scaled mode: under time scale 0 it does not progress) and out
// in real time, 0.2 s from full opacity and proportionally less from a partial one. While it
// shows or fades, IsLoading is true and the back key is ignored.
class Loading : public MonoSingleton<Loading> {
  ENGINE_TYPE(Loading)

 public:
  engine::Ref<engine::CanvasGroup> loadingUI;  // active exactly while showing or fading
  engine::Ref<engine::Text> loadingText;       // may be none: the overlay has no message
  engine::RoutineHandle loadingFadeCoroutine;  // unused

  // Whether loadingUI's object is active in the hierarchy; false without an overlay.
  bool IsLoading() const;
  // Sets the message (also while showing); if hidden, shows and fades in from alpha 0.
  void ShowLoading(const std::string& msg);
  // Fades out from the current alpha, then hides; nothing while hidden.
  void HideLoading();
};
