/*
 * Ties two buttons to SelectYes and SelectNo, each of which closes the popup if its flag says so
 * and then runs the stored action. Closing goes through OnPopupClose, so closeEvent runs before
 * the chosen action.
 */
#include "framework/popup/popup_ask.h"

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(PopupAsk, Popup) {
  fields.Field("closePopupWhenYes", &PopupAsk::closePopupWhenYes)
      .Field("closePopupWhenNo", &PopupAsk::closePopupWhenNo)
      .Field("textDesc", &PopupAsk::textDesc)
      .Field("buttonYes", &PopupAsk::buttonYes)
      .Field("buttonNo", &PopupAsk::buttonNo);
}

void PopupAsk::OnCreate() {
  Popup::OnCreate();
  engine::Ref<PopupAsk> self(this);
  if (buttonYes)
    buttonYes->onClick.AddListener([self] {
      if (self) self->SelectYes();
    });
  if (buttonNo)
    buttonNo->onClick.AddListener([self] {
      if (self) self->SelectNo();
    });
}

void PopupAsk::SetAskSetting(const std::string& desc, bool closeWhenYes, bool closeWhenNo,
                             std::function<void()> yes, std::function<void()> no) {
  closePopupWhenYes = closeWhenYes;
  closePopupWhenNo = closeWhenNo;
  yesAction = std::move(yes);
  noAction = std::move(no);
  if (textDesc) textDesc->text = desc;
}

void PopupAsk::SelectYes() {
  // When this popup is not on top, OnPopupClose does nothing, yet the action below still runs.
  if (closePopupWhenYes) OnPopupClose();
  if (yesAction) {
    // A copy is called because the action may open this same popup again and replace yesAction
    // through SetAskSetting while it runs.
    const std::function<void()> action = yesAction;
    action();
  }
}

void PopupAsk::SelectNo() {
  if (closePopupWhenNo) OnPopupClose();
  if (noAction) {
    const std::function<void()> action = noAction;
    action();
  }
}
