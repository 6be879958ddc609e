/*
 * Keeps open popups and their blocking layers as two parallel stacks. Open takes a copy from the
 * pool, sets it up, hides the popup beneath if needed, pushes the copy and puts a layer behind it
 * before the animation starts. Close pops both stacks and then brings back the popup beneath if it
 * had been hidden. Closed objects leave the stacks at once, while their closing animations run on
 * and return them to the pool at the end.
 */
#include "framework/popup/popup_manager.h"

#include "engine/data/field_table.h"
#include "engine/ui/rect_transform.h"
#include "framework/registry/registries.h"
#include "framework/scene/scene_class.h"
#include "framework/scene/scene_control_manager.h"
#include "presentation/pool/object_generator.h"

ENGINE_DEFINE_TYPE(PopupManager, MonoSingleton<PopupManager>) {
  fields.Field("popupParent", &PopupManager::popupParent)
      .Field("backBlockPrefab", &PopupManager::backBlockPrefab);
}

namespace {

engine::RectTransform* RectOf(engine::SceneObject& object) {
  engine::Transform& pose = object.transform();
  // The type is checked before the static_cast, as an object may carry a plain Transform; the null
  // result lets Open skip the sizing.
  return pose.Type().IsA(engine::RectTransform::StaticType())
             ? static_cast<engine::RectTransform*>(&pose)
             : nullptr;
}

// Every open and close tells the current scene's root (none: nothing) to lay out its UI.
void SetCurrentSceneUILayer() {
  if (SceneClass* scene = SceneControlManager::Instance()->currentScene.Get()) scene->SetUILayer();
}

}  // namespace

Popup* PopupManager::Open(E_Popup type, std::function<void()> closeEvent) {
  SetCurrentSceneUILayer();
  // A kind without a template (or no popup list at all) opens nothing and answers none.
  const PopupList* list = PopupList::Instance();
  engine::SceneObject* origin = list ? list->GetPopup(type) : nullptr;
  ObjectGenerator* pool = ObjectGenerator::Instance();
  auto* popup = pool->GenerateObject<Popup>(origin, popupParent.Get());
  if (!popup) return nullptr;
  popup->closeEvent = std::move(closeEvent);
  popup->type = type;
  // The size before the push is the new popup's depth: with two popups open, 2 is passed and the
  // new one sorts at 5.
  popup->SetSortingOrder(static_cast<int>(openedPopupList.size()));
  popup->PlayOpenSound();
  engine::RectTransform* templateRect = RectOf(*origin);
  engine::RectTransform* copyRect = RectOf(popup->sceneObject());
  if (templateRect && copyRect) copyRect->SetSizeDelta(templateRect->sizeDelta());

  // Done before the push, so back() is still the popup beneath and its layer, not the new copy.
  if (!popup->canOverlapPopup && !openedPopupList.empty()) {
    if (Popup* beneath = openedPopupList.back().Get()) beneath->PlayCloseAnimation(false);
    if (BackBlocking* layer = backBlockingList.empty() ? nullptr : backBlockingList.back().Get())
      layer->CloseBackBlock(false);
  }
  openedPopupList.emplace_back(popup);

  engine::SceneObject* layerTemplate = backBlockPrefab ? &backBlockPrefab->sceneObject() : nullptr;
  if (auto* layer = pool->GenerateObject<BackBlocking>(layerTemplate, popupParent.Get())) {
    layer->SetBackBlock(popup, static_cast<int>(backBlockingList.size()));
    // Appended after the popup, the layer moves in front of it so it is drawn beneath.
    engine::Transform& pose = layer->transform();
    // With five children the popup is at index 3 and the layer at 4; moving the layer to 5 - 2 = 3
    // shifts the popup to 4.
    if (engine::Transform* parent = pose.parent()) pose.SetSiblingIndex(parent->childCount() - 2);
    backBlockingList.emplace_back(layer);
  }

  popup->OnPopupOpen();
  popup->OnPopupShow();
  popup->PlayOpenAnimation();
  return popup;
}

void PopupManager::Close() {
  if (openedPopupList.empty()) return;
  engine::Ref<Popup> closing = openedPopupList.back();
  openedPopupList.pop_back();
  // Read before the close, since without a close tween PlayCloseAnimation hands the object back to
  // the pool at once.
  const bool hidBeneath = closing && !closing->canOverlapPopup;
  if (closing) {
    closing->PlayCloseSound();
    closing->PlayCloseAnimation(true);
  }
  CloseBackBlock();
  SetCurrentSceneUILayer();

  if (openedPopupList.empty() || backBlockingList.empty()) return;
  Popup* beneath = openedPopupList.back().Get();
  BackBlocking* layer = backBlockingList.back().Get();
  if (!beneath) return;
  // A closed popup that overlapped had not hidden the one beneath, so in that case only
  // OnPopupShow runs.
  if (hidBeneath) {
    // The end of the hiding animation deactivates the object, so it is activated again before it
    // animates.
    beneath->sceneObject().SetActive(true);
    beneath->PlayOpenAnimation();
    if (layer) {
      layer->sceneObject().SetActive(true);
      layer->OpenBackBlock();
    }
  }
  beneath->OnPopupShow();
}

void PopupManager::CloseBackBlock() {
  if (backBlockingList.empty()) return;
  engine::Ref<BackBlocking> layer = backBlockingList.back();
  backBlockingList.pop_back();
  if (layer) layer->CloseBackBlock(true);
}

void PopupManager::CloseByBackBlock() {
  Popup* top = GetCurrentPopup();
  // Goes through OnPopupClose rather than Close, so a derived popup's override and closeEvent both
  // take part.
  if (top && top->useBackBlockClose) top->OnPopupClose();
}

void PopupManager::DeleteAllPopup() {
  ObjectGenerator* pool = ObjectGenerator::Instance();
  while (!openedPopupList.empty()) {
    engine::Ref<Popup> popup = openedPopupList.back();
    openedPopupList.pop_back();
    if (!popup) continue;
    // Killed before the hand-back: a hiding animation still running would otherwise end later and
    // deactivate the object after the pool may have given it out again.
    popup->StopAnimation();
    pool->UnActiveObject(&popup->sceneObject());
  }
  while (!backBlockingList.empty()) {
    engine::Ref<BackBlocking> layer = backBlockingList.back();
    backBlockingList.pop_back();
    if (!layer) continue;
    layer->StopFade();
    pool->UnActiveObject(&layer->sceneObject());
  }
}

Popup* PopupManager::GetCurrentPopup() const {
  return openedPopupList.empty() ? nullptr : openedPopupList.back().Get();
}

E_Popup PopupManager::GetCurrentPopupType() const {
  const Popup* top = GetCurrentPopup();
  return top ? top->type : E_Popup::Null;
}
