/*
 * Both types take their drawing order from the current popup each time they are enabled, and keep
 * the order they had when no popup is open.
 */
#include "framework/popup/popup_over_ui.h"

#include "engine/data/field_table.h"
#include "framework/popup/popup_manager.h"

ENGINE_DEFINE_TYPE(PopupOverUI, engine::Behaviour) {}

void PopupOverUI::OnCreate() {
  canvas = sceneObject().AddComponent<engine::Canvas>();
}

void PopupOverUI::OnEnable() {
  const Popup* current = PopupManager::Instance()->GetCurrentPopup();
  if (!current || !canvas) return;
  canvas->overrideSorting = true;
  // A popup at depth 1 sorts at 3, so this canvas gets 4.
  canvas->sortingOrder = current->GetSortingOrder() + 1;
}

ENGINE_DEFINE_TYPE(PopupOverParticle, engine::Behaviour) {}

void PopupOverParticle::OnCreate() {
  particle = GetComponent<engine::SpriteRenderer>();
}

void PopupOverParticle::OnEnable() {
  const Popup* current = PopupManager::Instance()->GetCurrentPopup();
  if (!current || !particle) return;
  particle->sortingOrder = current->GetSortingOrder();
}
