#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

// An engine with the UI system on a 720x1280 screen. Root canvases made here have no scaler,
// so canvas units are screen pixels and a canvas's centre is the screen's (360, 640).
class UiTest : public ::testing::Test {
 protected:
  UiTest() : ui(engine::AddUiSystem(engine_)) { engine::RegisterUiTypes(); }

  engine::Engine& engine() { return engine_; }
  engine::Scene& scene() { return engine_.scenes().activeScene(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine_.Step();
  }
  void Tap(glm::vec2 screen) {
    engine_.input().PushTap(screen);
    Step();
  }

  engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0,
                                  bool raycaster = true) {
    engine::SceneObject* object =
        scene().CreateObject(name, std::make_unique<engine::RectTransform>());
    object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    if (raycaster) object->AddComponent<engine::GraphicRaycaster>();
    return object;
  }

  // A child rect with centre anchors at `center` (relative to the parent's centre) of `size`.
  engine::SceneObject* MakeRect(const std::string& name, engine::SceneObject* parent,
                                glm::vec2 center = {0.f, 0.f}, glm::vec2 size = {100.f, 100.f}) {
    engine::SceneObject* object =
        scene().CreateObject(name, std::make_unique<engine::RectTransform>());
    if (parent) object->transform().SetParent(&parent->transform(), false);
    engine::RectTransform& r = Rect(object);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(center);
    return object;
  }

  // A rect stretched over the whole parent.
  engine::SceneObject* MakeFullRect(const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject* object = MakeRect(name, parent, {0.f, 0.f}, {0.f, 0.f});
    Rect(object).SetAnchorMin({0.f, 0.f});
    Rect(object).SetAnchorMax({1.f, 1.f});
    return object;
  }

  engine::Image* MakeImage(const std::string& name, engine::SceneObject* parent,
                           glm::vec2 center = {0.f, 0.f}, glm::vec2 size = {100.f, 100.f}) {
    return MakeRect(name, parent, center, size)->AddComponent<engine::Image>();
  }

  static engine::RectTransform& Rect(engine::SceneObject* object) {
    return static_cast<engine::RectTransform&>(object->transform());
  }

  // Screen point of a position relative to the screen centre.
  static glm::vec2 FromCenter(glm::vec2 offset) { return glm::vec2(360.f, 640.f) + offset; }

 private:
  engine::Engine engine_;

 protected:
  engine::UiSystem& ui;
};

}  // namespace ui_test
