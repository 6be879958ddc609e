#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/popup/popup.h"

// A question with yes and no buttons. A reused copy keeps its last actions and flags until
// SetAskSetting is called again.
class PopupAsk : public Popup {
  ENGINE_TYPE(PopupAsk)

 public:
  std::function<void()> yesAction;  // none: skipped
  std::function<void()> noAction;   // none: skipped
  bool closePopupWhenYes = true;
  bool closePopupWhenNo = true;
  engine::Ref<engine::Text> textDesc;
  engine::Ref<engine::Button> buttonYes;
  engine::Ref<engine::Button> buttonNo;

  // Stores the flags and actions and shows `desc`.
  void SetAskSetting(const std::string& desc, bool closeWhenYes, bool closeWhenNo,
                     std::function<void()> yes, std::function<void()> no);
  // Closes itself first when its flag says so, then runs the action.
  void SelectYes();
  void SelectNo();

 protected:
  // The base hook, then the two buttons' click listeners.
  void OnCreate() override;
};
