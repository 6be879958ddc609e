#include "game/score/end_popup.h"

#include "engine/data/field_table.h"
#include "framework/popup/popup_manager.h"
#include "game/turn/running_game.h"

ENGINE_DEFINE_TYPE(objFail, engine::Behaviour) {
  fields.Field("adButton", &objFail::adButton).Field("failButton", &objFail::failButton);
}

void objFail::OnCreate() {
  engine::Ref<objFail> self(this);
  if (adButton)
    adButton->onClick.AddListener([self] {
      if (self) self->OnClick_Retry();
    });
  if (failButton)
    failButton->onClick.AddListener([self] {
      if (self) self->OnClick_Fail();
    });
}

void objFail::Initialize() {
  if (adButton) adButton->interactable = !running_game::IsContinueUsed();
}

void objFail::OnClick_Retry() {
  running_game::UseContinue();
  PopupManager::Instance()->Close();
}

void objFail::OnClick_Fail() {
  running_game::ResetGame();
  PopupManager::Instance()->Close();
}

ENGINE_DEFINE_TYPE(objClear, engine::Behaviour) {}

void objClear::OnClick_No() {
  running_game::ResetGame();
}

ENGINE_DEFINE_TYPE(EndPopup, Popup) {
  fields.Field("objFail", &EndPopup::objFail_).Field("uiScore", &EndPopup::uiScore);
}

void EndPopup::Init() {
  if (uiScore) uiScore->Refresh(running_game::Score());
  if (objFail_) objFail_->Initialize();
}
