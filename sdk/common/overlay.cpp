/*
 * Builds small UI trees out of engine objects in the kept scene. A canvas root is made first,
 * rects are parented under it, and text, panels or buttons are then added to those rects as
 * components. The helpers hold no state of their own. The scale is worked out only when
 * FitOverlayToReference is called, so a screen that changes size needs another call.
 */
#include "sdk/common/overlay.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/data/asset_database.h"
#include "engine/render/builtin_sprites.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sdk {

engine::SceneObject* MakeOverlayCanvas(engine::Engine& engine, const std::string& name,
                                       int sortingOrder) {
  engine::SceneObject* root =
      engine.scenes().keptScene().CreateObject(name, std::make_unique<engine::RectTransform>());
  root->flags = engine::ObjectFlags::HiddenKeptNotSaved;
  root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  root->AddComponent<engine::GraphicRaycaster>();
  return root;
}

engine::SceneObject* MakeOverlayRect(engine::Engine& engine, engine::SceneObject& parent,
                                     const std::string& name, glm::vec2 anchorMin,
                                     glm::vec2 anchorMax, glm::vec2 sizeDelta, glm::vec2 pivot) {
  engine::SceneObject* object =
      engine.scenes().keptScene().CreateObject(name, std::make_unique<engine::RectTransform>());
  object->flags = engine::ObjectFlags::HiddenKeptNotSaved;
  // Parented before the layout is set, since anchors are fractions of the parent. Anchors (0,0) to
  // (1,1) with no size delta fill the parent; equal anchors make the size delta the size itself.
  object->transform().SetParent(&parent.transform(), false);
  engine::RectTransform& rect = RectOf(*object);
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(sizeDelta);
  rect.SetAnchoredPosition({0.f, 0.f});
  return object;
}

engine::Text* AddOverlayText(engine::SceneObject& object, const std::string& text, float fontSize,
                             const engine::Color& color) {
  auto* label = object.AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = engine::TextAnchor::MiddleCenter;
  // Text is shown as written, so a tag-like part of a name is not taken as markup.
  label->richText = false;
  label->color = color;
  // Leaves clicks to whatever lies under the text, such as a button's panel.
  label->raycastTarget = false;
  return label;
}

float OverlayScale(const engine::Screen& screen, glm::vec2 reference) {
  // The smaller ratio wins: 360 x 1280 against 720 x 1280 gives min(0.5, 1) = 0.5. A zero width or
  // height gives 0, which becomes 1 below.
  const float scale = std::min(static_cast<float>(screen.width) / reference.x,
                               static_cast<float>(screen.height) / reference.y);
  return scale > 0.f ? scale : 1.f;
}

engine::RectTransform& RectOf(engine::SceneObject& object) {
  // The cast is unchecked: the object must have been created with a RectTransform, as both Make
  // functions here do.
  return static_cast<engine::RectTransform&>(object.transform());
}

engine::Image* AddOverlayPanel(engine::Engine& engine, engine::SceneObject& object,
                               const engine::Color& color) {
  auto* image = object.AddComponent<engine::Image>();
  image->color = color;
  // Load is reached only for a sprite that is already loaded; otherwise the image stays a flat
  // colour.
  if (!engine.assets().IsLoaded(engine::builtin_sprites::kPanel)) return image;
  if (auto* panel = engine.assets().Load<engine::Sprite>(engine::builtin_sprites::kPanel)) {
    image->sprite = panel;
    image->imageType = engine::Image::ImageType::Sliced;
  }
  return image;
}

engine::Button* AddOverlayButton(engine::Engine& engine, engine::SceneObject& object,
                                 const std::string& label, float fontSize,
                                 const engine::Color& color, const engine::Color& ink) {
  engine::Image* panel = AddOverlayPanel(engine, object, color);
  auto* button = object.AddComponent<engine::Button>();
  button->SetTargetGraphic(panel);
  // The label gets a child object of its own, stretched over the whole button.
  engine::SceneObject* text = MakeOverlayRect(engine, object, "Label", {0.f, 0.f}, {1.f, 1.f});
  AddOverlayText(*text, label, fontSize, ink)->bold = true;
  return button;
}

void FitOverlayToReference(engine::SceneObject& canvas, const engine::Screen& screen,
                           glm::vec2 reference) {
  auto* surface = canvas.GetComponent<engine::Canvas>();
  if (!surface) return;
  // Set first, so that FitToScreen runs with the new factor in place.
  surface->scaleFactor = OverlayScale(screen, reference);
  surface->FitToScreen(screen);
}

}  // namespace sdk
