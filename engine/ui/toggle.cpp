/*
 * Flips an on/off value on a click, shows it through the mark's enabled flag and tells the
 * listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(Toggle, Selectable) {
  fields.Field("graphic", &Toggle::graphic)
      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
}

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  // The value and the mark change before the listeners run, so a listener reading isOn gets the
  // new value.
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

}  // namespace engine
