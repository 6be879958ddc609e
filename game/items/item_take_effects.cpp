#include "game/items/item_take_effects.h"

#include <cstdio>

#include "engine/data/field_table.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/value_tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/effect/effect_manager.h"

ENGINE_DEFINE_TYPE(ItemTakeEffects, engine::Behaviour) {
  fields.Field("flyingIcon", &ItemTakeEffects::flyingIcon)
      .Field("pointsLabel", &ItemTakeEffects::pointsLabel)
      .Field("scoreLabel", &ItemTakeEffects::scoreLabel)
      .Field("flightSeconds", &ItemTakeEffects::flightSeconds)
      .Field("riseSeconds", &ItemTakeEffects::riseSeconds)
      .Field("riseFrom", &ItemTakeEffects::riseFrom)
      .Field("riseTo", &ItemTakeEffects::riseTo);
}

namespace {

// World centre and world size of a rect.
glm::vec3 CentreOf(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

glm::vec3 SizeOf(const engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  return corners[2] - corners[0];
}

engine::RectTransform* RectOf(const engine::Component* component) {
  return component ? dynamic_cast<engine::RectTransform*>(&component->transform()) : nullptr;
}

// A viewport point of the camera under the popups, which is where these effects are placed.
glm::vec3 ToViewport(glm::vec3 world) {
  return EffectManager::Instance()->effectCamera_UnderPopup->WorldToViewportPoint(world);
}

}  // namespace

void ItemTakeEffects::Play(const SelectItemUI* card, OwnItemUI* icon, int gained) {
  EffectManager* effects = EffectManager::Instance();
  if (!effects->effectCamera_UnderPopup) return;
  if (gained != 0) RisePoints(gained);
  const engine::RectTransform* source = card ? RectOf(card->image.Get()) : nullptr;
  if (!source || !icon || !flyingIcon) return;
  if (icon->image) icon->image->color.a = 0.f;
  const auto* templateRect = dynamic_cast<const engine::RectTransform*>(&flyingIcon->transform());
  const glm::vec3 templateSize = templateRect ? SizeOf(*templateRect) : glm::vec3(1.f);
  const glm::vec3 sourceSize = SizeOf(*source);
  // The template is sized in canvas units; the card's size is in screen pixels, as is the
  // effects' world, so the scale compares the two through the canvas's pixel scale.
  const float pixelsPerUnit = source->lossyScale().y;
  const float scale = templateSize.y > 0.f ? sourceSize.y / (templateSize.y * pixelsPerUnit) : 1.f;
  StartRoutine(FlyToBar(CentreOf(*source), glm::vec3(scale, scale, 1.f), icon));
}

engine::Routine ItemTakeEffects::FlyToBar(glm::vec3 from, glm::vec3 fromScale,
                                          engine::Ref<OwnItemUI> icon) {
  co_await engine::WaitEndOfFrame{};
  const engine::RectTransform* target = icon ? RectOf(icon.Get()) : nullptr;
  if (!target) co_return;
  engine::Ref<engine::Image> landing = icon->image;
  engine::SceneObject* flight = EffectManager::Instance()->PlayEffect(
      flyingIcon.Get(), {ToViewport(from), ToViewport(CentreOf(*target))}, flightSeconds, 0.f, 0.f,
      engine::Ease::InOutQuad,
      [landing] {
        if (landing) landing->color.a = 1.f;
      },
      false);
  if (!flight) co_return;
  if (auto* image = flight->GetComponent<engine::Image>()) image->sprite = landing->sprite;
  flight->transform().SetLocalScale(fromScale);
  engine::ScaleTo(flight->transform(), glm::vec3(1.f), flightSeconds);
}

void ItemTakeEffects::RisePoints(int gained) {
  if (!pointsLabel || !scoreLabel) return;
  const auto* templateRect = dynamic_cast<const engine::RectTransform*>(&pointsLabel->transform());
  if (!templateRect) return;
  // Both are in canvas units scaled alike; the label's right edge is put on the score's.
  const float unit = scoreLabel->lossyScale().y;
  const glm::vec3 centre = CentreOf(*scoreLabel);
  const float right = scoreLabel->GetWorldCorners()[2].x;
  const float x = right - SizeOf(*templateRect).x * 0.5f * unit;
  const glm::vec3 from(x, centre.y - riseFrom * unit, centre.z);
  const glm::vec3 to(x, centre.y - riseTo * unit, centre.z);
  auto* label = EffectManager::Instance()->PlayEffect<engine::Text>(
      pointsLabel.Get(), {ToViewport(from), ToViewport(to)}, riseSeconds, 0.f, 0.f,
      engine::Ease::OutQuad, nullptr, false);
  if (!label) return;
  char text[16];
  std::snprintf(text, sizeof text, "+%d", gained);
  label->text = text;
  // Opaque for the first half of the rise, then gone by its end; a reused copy starts opaque.
  label->color.a = 1.f;
  engine::ValueTo<float>(
      *label, [label] { return label->color.a; }, [label](float a) { label->color.a = a; }, 0.f,
      riseSeconds * 0.5f)
      .SetDelay(riseSeconds * 0.5f);
}
