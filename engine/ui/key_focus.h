#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/ui/selectable.h"

namespace engine {

// Keyboard reach of the UI: every control a pointer can press can also be focused and pressed
// from the keys, through the same path as a tap. It runs at FrameStage::AfterInput, after the
// UI system.
//
// A control is reachable when it is an interactable Selectable whose centre the pointer would
// hit (nothing drawn over it takes the tap). Reachable controls are ordered as read: rows from
// the top of the screen, left to right within a row. Tab and Right move the focus to the next,
// Left to the previous (wrapping); Enter or Space presses the focused control, or with none the
// first reachable Button marked isDefault. A press is a tap pushed at the control's centre, so
// it lands in the next frame exactly as a tap there would; the key is then taken from this
// frame's input. A pointer press of the player's drops the focus, as does the control becoming
// unreachable.
class KeyFocus : public EngineSystem, public OverlaySource {
 public:
  explicit KeyFocus(Engine& engine);

  // While false, Left and Right are left to the game (which may move a focus of its own).
  bool arrowsMoveFocus = true;
  // The focus ring, drawn over everything just outside the focused control: a bright line
  // `ringWidth` screen pixels wide between two dark ones `ringShadeWidth` wide, so that one of
  // them stands out on a light card and on a dark backdrop alike.
  Color ringColor{1.f, 0.84f, 0.2f, 1.f};
  Color ringShadeColor{0.08f, 0.06f, 0.04f, 1.f};
  float ringWidth = 4.f;
  float ringShadeWidth = 2.f;

  void OnStage(FrameStage stage) override;
  void CollectOverlay(DrawList& list) override;

  // The focused control, none when nothing has the focus.
  Selectable* focused() const { return focused_.Get(); }
  // The reachable controls in focus order.
  std::vector<Selectable*> ReachableControls() const;

 private:
  bool IsReachable(const Selectable& control) const;
  void Press(const Selectable& control);

  Engine& engine_;
  Ref<Selectable> focused_;
  bool ownTapPending_ = false;  // a key pushed a tap that lands in the next frame
};

// The centre of a UI object's rect in screen pixels (origin bottom-left); (0, 0) for an object
// without a rect.
glm::vec2 ScreenCentre(const SceneObject& object);

// The engine's key focus (and the UI system before it), added on first call.
KeyFocus& AddKeyFocus(Engine& engine);

}  // namespace engine
