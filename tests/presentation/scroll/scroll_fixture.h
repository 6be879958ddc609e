#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "engine/data/asset_database.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "framework/register_types.h"
#include "presentation/pool/object_generator.h"
#include "presentation/register_types.h"
#include "presentation/scroll/dynamic_content_panel.h"
#include "presentation/ui/non_drawing_graphic.h"
#include "tests/support/engine_fixture.h"

namespace scroll_test {

// A view that counts its refreshes and remembers what it showed last.
class CountingView : public DynamicContent<int> {
  ENGINE_TYPE(CountingView)

 public:
  int refreshes = 0;
  int shown = -1;
  void Refresh() override {
    ++refreshes;
    shown = data;
  }
  int Data() const { return data; }
};

// A list that opens its inner parts to the test.
class OpenPanel : public DynamicContentPanel<int> {
  ENGINE_TYPE(OpenPanel)

 public:
  using DynamicContentPanel<int>::childItems;
  using DynamicContentPanel<int>::itemRectBuffer;
  std::vector<int> snapped;

  CountingView& View(std::size_t i) const { return static_cast<CountingView&>(*childItems[i]); }
  CountingView& LastView() const { return static_cast<CountingView&>(*childItems.back()); }

  std::vector<int> Indices() const {
    std::vector<int> indices;
    for (const auto& view : childItems)
      indices.push_back(view->Index());
    return indices;
  }

 protected:
  void OnSnap(int index) override { snapped.push_back(index); }
};

inline std::vector<int> Numbers(int count) {
  std::vector<int> numbers(static_cast<std::size_t>(count));
  std::iota(numbers.begin(), numbers.end(), 0);
  return numbers;
}

// A root canvas in screen pixels (720 x 1280), a scroll view centred on it holding the list
// (its rect the viewport) and the list's content; a pool; view templates of a given size.
class ScrollTest : public testing_support::EngineTest {
 protected:
  ScrollTest() : ui(engine::AddUiSystem(engine())) {
    RegisterFrameworkTypes();
    RegisterPresentationTypes();
    scene().CreateObject("Pool")->AddComponent<ObjectGenerator>();
    canvas = MakeRect("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
  }

  // Builds the list with a viewport of `viewport` units; call after setting up its fields in
  // `configure`, which runs before the list is created.
  template <class Configure>
  OpenPanel* MakeList(glm::vec2 viewport, Configure configure, bool withScrollView = true) {
    engine::SceneObject* holder = MakeRect("ScrollView", canvas);
    Rect(holder).SetSizeDelta(viewport);
    if (withScrollView) scroll = holder->AddComponent<engine::ScrollRect>();
    engine::SceneObject* list = MakeRect("List", holder);
    list->SetActive(false);
    Rect(list).SetAnchorMin({0.f, 0.f});
    Rect(list).SetAnchorMax({1.f, 1.f});
    Rect(list).SetSizeDelta({0.f, 0.f});
    Rect(list).SetPivot({0.f, 0.f});  // the list sets its own pivot to the centre
    engine::SceneObject* content = MakeRect("Content", list);
    Rect(content).SetAnchorMin({0.f, 1.f});
    Rect(content).SetAnchorMax({0.f, 1.f});
    Rect(content).SetPivot({0.f, 1.f});
    Rect(content).SetSizeDelta(viewport);
    list->AddComponent<NonDrawingGraphic>();  // catches drags between the views
    panel = list->AddComponent<OpenPanel>();
    panel->contentPanel = &Rect(content);
    if (scroll) {
      scroll->content = &Rect(content);
      scroll->viewport = &Rect(list);
      scroll->inertia = false;
      scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    }
    configure(*panel);
    list->SetActive(true);
    return panel;
  }

  CountingView* MakeViewTemplate(glm::vec2 size) {
    engine::SceneObject* object = engine().assets().templates().CreateObject(
        "View", std::make_unique<engine::RectTransform>());
    Rect(object).SetSizeDelta(size);
    return object->AddComponent<CountingView>();
  }
  engine::RectTransform* MakeFixedTemplate(const char* name, glm::vec2 size) {
    engine::SceneObject* object =
        engine().assets().templates().CreateObject(name, std::make_unique<engine::RectTransform>());
    Rect(object).SetSizeDelta(size);
    return &Rect(object);
  }

  engine::RectTransform& Content() const { return *panel->contentPanel; }
  // Moves the content by `delta` along y (vertical lists), then one frame.
  void MoveContent(glm::vec2 delta) {
    Content().SetLocalPosition(Content().localPosition() + glm::vec3(delta, 0.f));
    Step();
  }
  glm::vec2 ContentPosition() const { return glm::vec2(Content().localPosition()); }

  engine::SceneObject* MakeRect(const char* name, engine::SceneObject* parent) {
    engine::SceneObject* object =
        scene().CreateObject(name, std::make_unique<engine::RectTransform>());
    if (parent) object->transform().SetParent(&parent->transform(), false);
    return object;
  }
  static engine::RectTransform& Rect(engine::SceneObject* object) {
    return static_cast<engine::RectTransform&>(object->transform());
  }

  engine::UiSystem& ui;
  engine::SceneObject* canvas = nullptr;
  engine::ScrollRect* scroll = nullptr;
  OpenPanel* panel = nullptr;
};

}  // namespace scroll_test
