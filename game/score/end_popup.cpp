/*
 * Connects the end-of-game panels to the running game. EndPopup::Init refreshes the score and has
 * objFail set its continue button from the game's state; the button handlers then change that
 * state and close the popup.
 */
#include "game/score/end_popup.h"

#include "engine/data/field_table.h"
#include "framework/popup/popup_manager.h"
#include "game/turn/running_game.h"

ENGINE_DEFINE_TYPE(objFail, engine::Behaviour) {
  fields.Field("adButton", &objFail::adButton)
      .Field("failButton", &objFail::failButton)
      .Field("adLabel", &objFail::adLabel)
      .Field("spentText", &objFail::spentText)
      .Field("spentTextColor", &objFail::spentTextColor);
}

void objFail::OnCreate() {
  if (adLabel) {
    // Kept before Initialize can overwrite the label, so a later game with an unused continue gets
    // the original text and colour back.
    readyText_ = adLabel->text;
    readyTextColor_ = adLabel->color;
  }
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
  const bool spent = running_game::IsContinueUsed();
  if (adButton) adButton->SetInteractable(!spent);
  // The label is optional; the button's state is already set by this point.
  if (!adLabel) return;
  adLabel->text = spent ? spentText : readyText_;
  adLabel->color = spent ? spentTextColor : readyTextColor_;
}

void objFail::OnClick_Retry() {
  // The continue is spent before the popup is asked to close.
  running_game::UseContinue();
  PopupManager::Instance()->Close();
}

void objFail::OnClick_Fail() {
  running_game::ResetGame();
  PopupManager::Instance()->Close();
}

ENGINE_DEFINE_TYPE(objClear, engine::Behaviour) {}

// Resets the game only; unlike objFail's handlers it leaves the popup manager alone.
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
