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

namespace testing_support {

// A fresh engine per test with a manual clock at 1/60 s a frame, an asset root in a temporary
// folder of its own, and an empty hook log.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    RegisterTestTypes();
    HookLog().clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("shellgame-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    engine::EngineOptions options;
    options.assetRoot = root_;
    engine_ = std::make_unique<engine::Engine>(options);
  }
  ~EngineTest() override {
    engine_.reset();
    std::filesystem::remove_all(root_);
  }

  engine::Engine& engine() { return *engine_; }
  engine::Scene& scene() { return engine_->scenes().activeScene(); }
  const std::filesystem::path& root() const { return root_; }

  // Writes `text` to <asset root>/<relative> and answers the full path.
  std::filesystem::path WriteAsset(const std::string& relative, const std::string& text) {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
  }

  template <class T = Recorder>
  T* AddTo(const std::string& objectName) {
    return scene().CreateObject(objectName)->AddComponent<T>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }

 private:
  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
