/*
 * Gives a popup its canvas, sounds, sorting order and animations, while the popup manager decides
 * when they are used. Opening and closing share one tween handle, so starting either first kills
 * whatever still runs. A closing animation ends in CloseAnimationEnd, which returns the object to
 * the pool or merely deactivates it. A popup that closes itself goes through OnPopupClose, which
 * leaves the work to the manager and then runs closeEvent.
 */
#include "framework/popup/popup.h"

#include "engine/data/field_table.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "framework/popup/popup_manager.h"
#include "presentation/pool/object_generator.h"
#include "presentation/sound/sound_manager.h"

namespace {

constexpr float kAnimationSeconds = 0.2f;

struct RectLayout {
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{100.f}, anchoredPosition{0.f};
  glm::vec3 localScale{1.f};

  static RectLayout Of(const engine::RectTransform& rect) {
    return {rect.anchorMin(), rect.anchorMax(),        rect.pivot(),
            rect.sizeDelta(), rect.anchoredPosition(), rect.localScale()};
  }
  void ApplyTo(engine::RectTransform& rect) const {
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
    rect.SetLocalScale(localScale);
  }
};

}  // namespace

ENGINE_DEFINE_TYPE(Popup, engine::Behaviour) {
  fields.Field("kind", &Popup::type)
      .Field("isOpenTweening", &Popup::isOpenTweening)
      .Field("isCloseTweening", &Popup::isCloseTweening)
      .Field("useBackBlockRayCastTarget", &Popup::useBackBlockRayCastTarget)
      .Field("colorBackBlock", &Popup::colorBackBlock)
      .Field("openSound", &Popup::openSound)
      .Field("closeSound", &Popup::closeSound)
      .Field("canBackButtonClose", &Popup::canBackButtonClose)
      .Field("useBackBlockClose", &Popup::useBackBlockClose)
      .Field("canOverlapPopup", &Popup::canOverlapPopup);
}

void Popup::OnCreate() {
  // The pool activates a new copy at the scene root before placing it, where the added canvas
  // would be a root canvas and lay the popup's rect over the screen: the template's layout is
  // put back.
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  // Copied by value before the canvas is added; read afterwards, the rect could already hold the
  // changed layout.
  const RectLayout layout = rect ? RectLayout::Of(*rect) : RectLayout{};
  canvas = sceneObject().AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  if (rect) layout.ApplyTo(*rect);
  sceneObject().AddComponent<engine::GraphicRaycaster>();
  if (openSound == E_SFX::Null) openSound = E_SFX::popup_open;
  if (closeSound == E_SFX::Null) closeSound = E_SFX::popup_close;
}

engine::Sequence Popup::OpenAnimation() {
  engine::Transform& pose = transform();
  pose.SetLocalScale(glm::vec3(1.f));
  const glm::vec3 end = pose.localScale();
  // The tween runs from scale 0 to the scale just set, so it starts at 0 at once.
  pose.SetLocalScale(glm::vec3(0.f));
  engine::Sequence sequence = engine::CreateSequence();
  sequence.Append(engine::ScaleTo(pose, end, kAnimationSeconds).SetEase(engine::Ease::OutBack));
  return sequence;
}

engine::Sequence Popup::CloseAnimation() {
  engine::Transform& pose = transform();
  // Closing starts from full size even when an unfinished opening left the scale smaller.
  pose.SetLocalScale(glm::vec3(1.f));
  engine::Sequence sequence = engine::CreateSequence();
  sequence.Append(
      engine::ScaleTo(pose, glm::vec3(0.f), kAnimationSeconds).SetEase(engine::Ease::InBack));
  return sequence;
}

void Popup::OnPopupShow() {
  SetUILayer();
}

void Popup::OnPopupClose() {
  PopupManager* manager = PopupManager::Instance();
  // A popup that is covered, or already taken off the stack while its closing animation runs, is
  // not the current one, so a second click neither closes another popup nor runs closeEvent again.
  if (manager->GetCurrentPopup() != this) return;
  manager->Close();
  if (closeEvent) {
    // Called through a copy: the action may open a popup that reuses this object from the pool,
    // and Open would then replace closeEvent while it is running.
    const std::function<void()> action = closeEvent;
    action();
  }
}

void Popup::PlayOpenAnimation() {
  // A popup shown again while its hiding animation still runs must not be hidden by its end.
  animation_.Kill();
  OnOpenAnimationStart();
  if (!isOpenTweening) {
    OnOpenAnimationEnd();
    return;
  }
  // The Ref is tested when the tween ends, because the popup may have been destroyed in the
  // meantime.
  engine::Ref<Popup> self(this);
  engine::Sequence sequence = OpenAnimation();
  sequence.SetUnscaled().OnComplete([self] {
    if (self) self->OnOpenAnimationEnd();
  });
  animation_ = sequence;
}

void Popup::PlayCloseAnimation(bool isRemove) {
  // Also stops an unfinished opening, whose OnOpenAnimationEnd is then skipped.
  animation_.Kill();
  OnCloseAnimationStart();
  if (!isCloseTweening) {
    CloseAnimationEnd(isRemove);
    return;
  }
  engine::Ref<Popup> self(this);
  engine::Sequence sequence = CloseAnimation();
  sequence.SetUnscaled().OnComplete([self, isRemove] {
    if (self) self->CloseAnimationEnd(isRemove);
  });
  animation_ = sequence;
}

void Popup::StopAnimation() {
  animation_.Kill();
}

void Popup::CloseAnimationEnd(bool isRemove) {
  // The hook runs before the object is released, so a derived popup still works on its own active
  // copy.
  OnCloseAnimationEnd();
  if (isRemove) {
    ObjectGenerator::Instance()->UnActiveObject(&sceneObject());
  } else {
    sceneObject().SetActive(false);
  }
}

void Popup::PlayOpenSound() {
  SoundManager::Instance()->PlaySFX(openSound);
}

void Popup::PlayCloseSound() {
  SoundManager::Instance()->PlaySFX(closeSound);
}

void Popup::SetSortingOrder(int order) {
  if (!canvas) return;
  canvas->overrideSorting = true;
  // Popups take odd orders and layers even ones: with order 1 the popup gets 3, above its own
  // layer at 2 and the popup beneath at 1.
  canvas->sortingOrder = 2 * order + 1;
}

int Popup::GetSortingOrder() const {
  return canvas ? canvas->sortingOrder : 0;
}
