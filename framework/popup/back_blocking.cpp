/*
 * Drives the backdrop behind a popup: its sorting order, tint, fades and clicks. SetBackBlock
 * binds it to a popup and starts the fade-in, CloseBackBlock fades it out and retires the layer,
 * and clicks are passed to PopupManager. The fades are tweens on the image, so each one kills its
 * predecessor before starting.
 */
#include "framework/popup/back_blocking.h"

#include "engine/data/field_table.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/value_tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/popup/popup.h"
#include "framework/popup/popup_manager.h"
#include "presentation/pool/object_generator.h"

namespace {
constexpr float kBackdropFadeSeconds = 0.3f;
}  // namespace

ENGINE_DEFINE_TYPE(BackBlocking, engine::Behaviour) {
  fields.Field("image", &BackBlocking::image).Field("canvas", &BackBlocking::canvas);
}

void BackBlocking::SetBackBlock(Popup* owner, int order) {
  popup = owner;
  // Doubling leaves an odd order free between neighbouring backdrops: orders 3 and 4 give 6 and 8,
  // with 7 between them.
  if (canvas) canvas->sortingOrder = 2 * order;
  if (image) {
    // Without an owner the backdrop takes no rays.
    image->raycastTarget = owner && owner->useBackBlockRayCastTarget;
    if (auto* rect = image->rectTransform()) {
      // A new copy is activated at the scene root before the pool places it, where its canvas
      // lays the rect over the screen; the layer is stretched over its parent again.
      rect->SetAnchorMin({0.f, 0.f});
      rect->SetAnchorMax({1.f, 1.f});
      rect->SetPivot({0.5f, 0.5f});
      rect->SetLocalScale(glm::vec3(1.f));
      // With the anchors at the parent's corners, a zero size delta means exactly the parent's
      // size.
      rect->SetSizeDelta({0.f, 0.f});
      rect->SetAnchoredPosition({0.f, 0.f});
    }
  }
  OpenBackBlock();
}

void BackBlocking::OpenBackBlock() {
  if (!image || !popup) return;
  engine::Tweens().Kill(*image);
  engine::Color faded = popup->colorBackBlock;
  faded.a = 0.f;
  // Starts from the popup's own tint at alpha 0, so only the opacity changes during the fade.
  image->color = faded;
  engine::Image* target = image.Get();
  engine::ValueTo<engine::Color>(
      *target, [target] { return target->color; },
      [target](engine::Color value) { target->color = value; }, popup->colorBackBlock,
      kBackdropFadeSeconds)
      .SetUnscaled();
}

// Fades from whatever alpha the image has now, so closing midway through the fade-in does not
// jump. Afterwards isRemove hands the layer to ObjectGenerator; otherwise it is only deactivated.
void BackBlocking::CloseBackBlock(bool isRemove) {
  if (!image) return;
  engine::Tweens().Kill(*image);
  engine::Image* target = image.Get();
  engine::Ref<engine::SceneObject> layer(&sceneObject());
  engine::ValueTo<float>(
      *target, [target] { return target->color.a; },
      [target](float alpha) { target->color.a = alpha; }, 0.f, kBackdropFadeSeconds)
      .SetUnscaled()
      .OnComplete([layer, isRemove] {
        if (!layer) return;
        if (isRemove) {
          ObjectGenerator::Instance()->UnActiveObject(layer.Get());
        } else {
          layer->SetActive(false);
        }
      });
}

// Leaves the colour wherever the fade had brought it.
void BackBlocking::StopFade() {
  if (image) engine::Tweens().Kill(*image);
}

void BackBlocking::OnClickBackBlock() {
  PopupManager::Instance()->CloseByBackBlock();
}

void BackBlocking::OnPointerClick(const engine::PointerEvent& /*event*/) {
  OnClickBackBlock();
}
