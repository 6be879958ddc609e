#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "engine/net/network_reachability.h"

namespace analytics_test {

// The device id every test's data folder holds, so that bodies are known texts.
inline constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";
inline const std::string kVisitBody =
    R"({"bundle_id":"com.trickery.shellgame","device_id":"0123456789abcdef0123456789abcdef",)"
    R"("platform":"android","app_version":"0.1.0"})";

// Real time that only the test moves: frames do not advance it.
class SetClock final : public engine::Clock {
 public:
  double Now() const override { return now_; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0.0;
};

// An engine with the application installed (identifier "com.trickery.shellgame", version
// "0.1.0", the device id above, setting "URL" = `url`), a set clock at 0 and a network
// connection present. Every world of a test gets a folder of its own under `folder`.
class AnalyticsWorld {
 public:
  // `more` overlays the settings above.
  AnalyticsWorld(const std::string& url, const std::filesystem::path& folder,
                 const engine::Settings& more = {})
      : folder_(folder), clock_(std::make_shared<SetClock>()) {
    std::filesystem::create_directories(folder_ / "data");
    std::ofstream(folder_ / "data" / "device_id") << kDeviceId << "\n";
    engine::EngineOptions options;
    options.clock = clock_;
    options.assetRoot = folder_ / "assets";
    engine_ = std::make_unique<engine::Engine>(options);
    engine::Settings settings;
    settings.Set("applicationIdentifier", "com.trickery.shellgame");
    settings.Set("applicationVersion", "0.1.0");
    settings.Set("preferenceKey", "test key");
    settings.Set("URL", url);
    settings.Overlay(more);
    engine::Application::Install(*engine_, settings, folder_ / "data");
  }

  engine::Engine& engine() { return *engine_; }
  engine::HttpClient& client() { return engine::HttpClient::Get(); }

  // Loads a first scene from a file, which runs the start-up hooks.
  void LoadFirstScene() {
    std::filesystem::create_directories(folder_ / "assets" / "scenes");
    std::ofstream(folder_ / "assets" / "scenes" / "First.scene.json")
        << R"({"name": "First", "objects": [{"name": "root"}]})";
    ASSERT_TRUE(engine_->scenes().LoadScene("First")) << engine_->scenes().lastError();
  }

  // Steps frames until nothing is in flight, waiting between frames only for the sockets.
  void Settle(int maxFrames = 600) {
    for (int frame = 0; frame < maxFrames && client().inFlightCount() > 0; ++frame) {
      client().WaitForActivity(0.05);
      engine_->Step();
    }
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine_->Step();
  }
  // Moves real time to `seconds`; no frame runs.
  void SetRealTime(double seconds) { clock_->Set(seconds); }
  // Moves real time to `seconds`, runs a frame and lets the posts finish.
  void StepAt(double seconds) {
    clock_->Set(seconds);
    Step();
    Settle();
  }
  // Pauses, moves real time to `seconds` while no frame runs, resumes and runs a frame.
  void ResumeAt(double seconds) {
    engine_->SetPaused(true);
    clock_->Set(seconds);
    engine_->SetPaused(false);
    Step();
    Settle();
  }

 private:
  std::filesystem::path folder_;
  std::shared_ptr<SetClock> clock_;
  engine::NetworkReachability::ScopedOverride online_{true};
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace analytics_test
