// The game core's cost per frame: a whole headless turn, a frame of the tap pick in Guess with a
// ray cast against the cups' tap targets, and a frame of the camera keeping the table in view.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/register_types.h"
#include "framework/register_screen_types.h"
#include "framework/register_types.h"
#include "game/camera/camera_assistant.h"
#include "game/register_types.h"
#include "game/trickery/trickery_manager.h"
#include "presentation/register_types.h"

namespace {

// A table like the game scene's, without sprites: camera with its assistant, five cups with
// tap targets, five balls.
class Table {
 public:
  Table() : folder_(std::filesystem::temp_directory_path() / "shellgame-bench-game") {
    engine::RegisterRenderTypes();
    RegisterFrameworkTypes();
    RegisterScreenTypes();
    RegisterPresentationTypes();
    RegisterGameTypes();
    engine_ = std::make_unique<engine::Engine>();
    engine::Application::Install(
        *engine_, engine::Settings(nlohmann::json{{"preferenceKey", "bench-key"}}), folder_);
    engine::Scene& scene = engine_->scenes().activeScene();

    engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetActive(false);
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0.f, 5.f, -8.66f});
    cameraObject->transform().SetEulerAngles({30.f, 0.f, 0.f});
    camera = cameraObject->AddComponent<engine::Camera>();
    auto* assistant = cameraObject->AddComponent<CameraAssistant>();
    assistant->cam = camera;
    assistant->horizontalResolution = 270.f;
    cameraObject->SetActive(true);

    engine::SceneObject* managerObject = scene.CreateObject("TrickeryManager");
    manager = managerObject->AddComponent<TrickeryManager>();
    manager->camAssistant = assistant;
    for (int i = 0; i < 5; ++i) {
      engine::SceneObject* cup = scene.CreateObject("Cup" + std::to_string(i));
      engine::SceneObject* tap = scene.CreateObject("Tap");
      tap->transform().SetParent(&cup->transform(), false);
      tap->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.36f, 0.3f};
      manager->cups.emplace_back(cup);
      manager->ball.emplace_back(scene.CreateObject("Ball" + std::to_string(i)));
    }
  }
  ~Table() {
    engine_.reset();
    std::filesystem::remove_all(folder_);
  }

  engine::Engine& engine() { return *engine_; }
  engine::Camera* camera = nullptr;
  TrickeryManager* manager = nullptr;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::Engine> engine_;
};

// One turn with the starting parameters, start to item offer: 493 frames of 1/60 s.
void BM_WholeTurn(benchmark::State& state) {
  Table table;
  std::int64_t frames = 0;
  for (auto _ : state) {
    table.manager->SetState(TrickeryManager::state::Wait);
    table.manager->OnClickGameStart();
    while (table.manager->State() != TrickeryManager::state::Guess) {
      table.engine().Step();
      ++frames;
    }
    table.manager->OnSelect(table.manager->answerCup);
    while (table.manager->State() != TrickeryManager::state::Item) {
      table.engine().Step();
      ++frames;
    }
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeTurn)->Unit(benchmark::kMillisecond);

// A frame in Guess with a tap that misses every cup, so the state stays and each frame casts.
void BM_TapPickFrame(benchmark::State& state) {
  Table table;
  table.manager->SetState(TrickeryManager::state::Guess);
  const glm::vec2 miss = glm::vec2(table.camera->WorldToScreenPoint({2.f, 1.f, 0.f}));
  for (auto _ : state) {
    table.engine().input().PushTap(miss);
    table.engine().Step();
  }
}
BENCHMARK(BM_TapPickFrame);

// A frame of the shuffle shake with the table kept on screen, as in the game scene (the table's
// box, the camera's pose, a 720 x 1280 screen): the camera is turned by one of a fixed cycle of
// shakes of up to 6 degrees a frame, most of which swing a corner out, so the assistant halves.
void BM_KeptTableUnderShake(benchmark::State& state) {
  Table table;
  table.engine().screen().Resize(720, 1280);
  engine::SceneObject* box = table.engine().scenes().activeScene().CreateObject("Table");
  box->transform().SetLocalEulerAngles({30.f, 0.f, 0.f});
  engine::Transform& eye = table.camera->transform();
  eye.SetPosition({0.f, 5.02f, -8.6603f});
  auto* assistant = table.camera->sceneObject().GetComponent<CameraAssistant>();
  assistant->keptInView = &box->transform();
  assistant->keptMin = {-1.3f, -0.635f, 0.2f};
  assistant->keptMax = {1.3f, 0.83f, 0.2f};
  assistant->horizontalResolution = 270.f;
  assistant->widestAspect = 0.6f;
  assistant->rotation = {30.f, 0.f, 0.f};
  constexpr int kShakes = 97;
  std::vector<glm::quat> shakes;
  for (int i = 0; i < kShakes; ++i) {
    const float t = static_cast<float>(i);
    shakes.push_back(engine::QuaternionFromEuler(
        assistant->rotation +
        glm::vec3(6.f * std::sin(t * 0.7f), 6.f * std::sin(t * 1.3f), 6.f * std::sin(t * 2.1f))));
  }
  std::size_t next = 0;
  for (auto _ : state) {
    eye.SetLocalRotation(shakes[next]);
    next = (next + 1) % shakes.size();
    table.engine().Step();
  }
}
BENCHMARK(BM_KeptTableUnderShake);

}  // namespace
