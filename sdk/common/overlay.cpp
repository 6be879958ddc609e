#include "sdk/common/overlay.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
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
  label->richText = false;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

float OverlayScale(const engine::Screen& screen) {
  const float scale = std::min(static_cast<float>(screen.width) / 720.f,
                               static_cast<float>(screen.height) / 1280.f);
  return scale > 0.f ? scale : 1.f;
}

engine::RectTransform& RectOf(engine::SceneObject& object) {
  return static_cast<engine::RectTransform&>(object.transform());
}

}  // namespace sdk
