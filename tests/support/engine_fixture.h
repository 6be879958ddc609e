#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/support/recorder.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

// A fresh engine per test with a manual clock at 1/60 s a frame, an asset root in the test's
// temporary folder, and an empty hook log.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    RegisterTestTypes();
    HookLog().clear();
    engine::EngineOptions options;
    options.assetRoot = root();
    engine_ = std::make_unique<engine::Engine>(options);
  }

  engine::Engine& engine() { return *engine_; }
  engine::Scene& scene() { return engine_->scenes().activeScene(); }
  const std::filesystem::path& root() const { return root_.Path(); }

  // Writes `text` to <asset root>/<relative> and answers the full path.
  std::filesystem::path WriteAsset(const std::string& relative, const std::string& text) {
    const auto path = root() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
  }

  template <class T = Recorder>
  T* AddTo(const std::string& objectName) {
    return scene().CreateObject(objectName)->AddComponent<T>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine_->Step();
  }

 private:
  TempFolder root_;  // outlives the engine
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
