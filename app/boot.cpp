#include "app/boot.h"

#include "app/register_types.h"
#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/core/work_pool.h"
#include "engine/data/asset_database.h"
#include "engine/data/data_error.h"
#include "engine/render/builtin_sprites.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/ui_system.h"
#include "game/icons/game_icons.h"

World::World(std::unique_ptr<engine::Engine> engine, std::unique_ptr<engine::FrontEnd> frontEnd)
    : engine_(std::move(engine)), frontEnd_(std::move(frontEnd)) {}

void World::Frame() {
  frontEnd_->BeginFrame(*engine_);
  // A minimised window pauses the game as a phone pauses an app in the background: no step
  // runs, so game time, routines and the heartbeat all wait until it is restored.
  if (!engine_->paused()) engine_->Step();
  frontEnd_->EndFrame(*engine_);
}

std::string FirstScene(const BootOptions& options) {
  return options.scene.empty() ? options.settings.GetString("firstScene", "Sample") : options.scene;
}

namespace {

// The engine with every system of the start in and the data assets loaded; DataError when one
// does not load. Data assets name the painted sprites and the game's icons, so those go in first.
std::unique_ptr<engine::Engine> MakeEngine(const BootOptions& options, GameIcons& icons) {
  engine::EngineOptions engineOptions;
  engineOptions.assetRoot = options.assetRoot;
  engineOptions.seed = options.seed;
  engineOptions.fixedFrameStep = options.fixedFrameStep;
  auto engine = std::make_unique<engine::Engine>(engineOptions);

  RegisterAllTypes();
  engine::Application::Install(*engine, options.settings, options.dataFolder);
  engine::InstallAudio(*engine, {.headless = options.frontEnd.headless, .openLater = true});
  if (options.installBackends) options.installBackends(*engine);
  engine::AddUiSystem(*engine);
  engine::AddKeyFocus(*engine);
  icons.AddTo(engine->assets());
  engine::AddBuiltInSprites(engine->assets());
  engine->assets().LoadAllDataAssets();
  return engine;
}

}  // namespace

std::unique_ptr<World> Boot(const BootOptions& options, std::string& error) {
  error.clear();
  // The painted sprites and icons take a while: other threads paint them from here on.
  engine::StartPaintingBuiltInSprites();
  GameIcons icons = StartPaintingGameIcons();
  // The engine is made, and the first scene read, on the pool while this thread opens the
  // window, which touches no engine; nothing else touches the engine until that job has been
  // waited for. Reading a scene calls nothing on its objects: it starts once the window is up.
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Scene> firstScene;
  engine::WorkPool::Batch making = engine::SharedWorkPool().Start({[&] {
    try {
      engine = MakeEngine(options, icons);
    } catch (const engine::DataError& failure) {
      error = failure.what();
      return;
    }
    firstScene = engine->scenes().Prepare(FirstScene(options));
  }});
  auto display = engine::OpenDisplay(options.frontEnd);
  making.Wait();
  if (!engine) return nullptr;
  // SDL starts one subsystem at a time: the sound device opens once the video is up, beside the
  // rest of the start, and the first frame's end waits for it.
  if (display) engine->GetSystem<engine::AudioSystem>()->StartOpening();
  auto frontEnd = engine::CreateFrontEnd(*engine, options.frontEnd, std::move(display));
  if (!frontEnd) {
    error = "no window could be opened (try --headless)";
    return nullptr;
  }
  if (!firstScene) return nullptr;  // the scene manager has logged why
  auto world = std::make_unique<World>(std::move(engine), std::move(frontEnd));
  world->engine().scenes().Activate(std::move(firstScene));
  return world;
}
