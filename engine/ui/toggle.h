#pragma once

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_action.h"

namespace engine {

// An on/off switch. A click while interactable flips it. `onValueChanged` gets the new value
// whenever the value changes, also when code sets it through SetIsOn; setting the value it
// already has calls nothing, and SetIsOnWithoutNotify (and loading) never calls. `graphic`
// (the check mark) is enabled exactly while the toggle is on.
class Toggle : public Selectable, public PointerClickHandler {
  ENGINE_TYPE(Toggle)

 public:
  Ref<Graphic> graphic;
  UiAction<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnEnable() override;

 private:
  void ShowState();
  bool isOn_ = false;
};

}  // namespace engine
