/*
 * Finds the nearest Popup once, at creation, and ties the button's click to it, so moving the
 * button later does not change which popup it closes.
 */
#include "framework/popup/button_popup_close.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/data/field_table.h"
#include "engine/ui/button.h"
#include "framework/popup/popup.h"

ENGINE_DEFINE_TYPE(ButtonPopupClose, engine::Behaviour) {}

void ButtonPopupClose::OnCreate() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Ref<Popup> owner;
  // Starts at the button's own object, so a Popup there wins over one higher up.
  for (engine::Transform* at = &transform(); at && !owner; at = at->parent()) {
    owner = at->sceneObject().GetComponent<Popup>();
  }
  button->onClick.AddListener([owner] {
    if (owner) owner->OnPopupClose();
  });
}
