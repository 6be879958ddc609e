// The recycling list's frame while it scrolls: the same few views are re-bound however long the
// data is, so 100 and 1,000,000 entries cost the same per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/register_types.h"
#include "presentation/register_types.h"
#include "presentation/scroll/sample_dynamic_content.h"

namespace {

engine::RectTransform& Rect(engine::SceneObject* object) {
  return static_cast<engine::RectTransform&>(object->transform());
}

engine::SceneObject* MakeRect(engine::Scene& scene, const char* name, engine::SceneObject* parent) {
  engine::SceneObject* object = scene.CreateObject(name, std::make_unique<engine::RectTransform>());
  if (parent) object->transform().SetParent(&parent->transform(), false);
  return object;
}

// A vertical list 1000 units high of views 100 high with a text each, scrolled 37 units a frame
// towards the end and back: every few frames a view is re-bound, as in a steady fling.
void BM_ScrollingListFrame(benchmark::State& state) {
  RegisterFrameworkTypes();
  RegisterPresentationTypes();
  engine::Engine engine;
  engine::AddUiSystem(engine);
  engine::Scene& scene = engine.scenes().activeScene();
  scene.CreateObject("Pool")->AddComponent<ObjectGenerator>();
  engine::SceneObject* canvas = MakeRect(scene, "Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* view = MakeRect(scene, "ScrollView", canvas);
  Rect(view).SetSizeDelta({600.f, 1000.f});
  engine::SceneObject* list = MakeRect(scene, "List", view);
  list->SetActive(false);
  Rect(list).SetAnchorMin({0.f, 0.f});
  Rect(list).SetAnchorMax({1.f, 1.f});
  Rect(list).SetSizeDelta({0.f, 0.f});
  engine::SceneObject* content = MakeRect(scene, "Content", list);
  Rect(content).SetSizeDelta({600.f, 1000.f});
  auto* panel = list->AddComponent<SampleDynamicContentPanel>();
  panel->contentPanel = &Rect(content);
  panel->spacing = 8.f;
  panel->shrinkScale = 0.9f;
  list->SetActive(true);

  engine::SceneObject* row =
      engine.assets().templates().CreateObject("Row", std::make_unique<engine::RectTransform>());
  Rect(row).SetSizeDelta({560.f, 100.f});
  auto* label = MakeRect(engine.assets().templates(), "Label", row)->AddComponent<engine::Text>();
  auto* rowView = row->AddComponent<SampleDynamicContent>();
  rowView->textID = label;

  engine.Step();  // the sample's own first frame, which has no view template here
  std::vector<int> numbers(static_cast<std::size_t>(state.range(0)));
  std::iota(numbers.begin(), numbers.end(), 0);
  panel->SetContent(std::move(numbers), rowView);
  engine.Step();

  const float top = Rect(content).localPosition().y;
  const float end = top + std::min(20000.f, Rect(content).rect().size.y - 1000.f);
  float step = 37.f;
  for (auto _ : state) {
    glm::vec3 position = Rect(content).localPosition();
    if (position.y + step > end || position.y + step < top) step = -step;
    position.y += step;
    Rect(content).SetLocalPosition(position);
    engine.Step();
  }
  state.counters["views"] = panel->ShowItemCount();
}
BENCHMARK(BM_ScrollingListFrame)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
