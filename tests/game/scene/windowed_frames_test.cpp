// In a window, frames equal to the one on screen are not drawn again; these check that what
// moves on screen still does: the start-up scene's dissolve, and a popup opening.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/boot.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "framework/popup/popup_manager.h"
#include "framework/scene/scene_control_manager.h"
#include "game/scene/scene_game.h"

namespace {

class WindowedFrames : public ::testing::Test {
 protected:
  void Boot(const std::string& scene) {
    data_ = std::filesystem::temp_directory_path() /
            ("shellgame-windowed-" + scene + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data_);
    BootOptions boot;
    boot.settings = engine::Settings(nlohmann::json{{"preferenceKey", "windowed-test-key"}});
    boot.dataFolder = data_;
    boot.scene = scene;
    boot.frontEnd.headless = false;
    boot.frontEnd.fitToDisplay = false;
    std::string error;
    world_ = ::Boot(boot, error);
  }
  ~WindowedFrames() override {
    world_.reset();
    std::filesystem::remove_all(data_);
  }
  // Steps `frames` frames and answers the pixels on screen after them.
  std::vector<std::uint8_t> PictureAfter(int frames) {
    for (int i = 0; i < frames; ++i)
      world_->Frame();
    engine::Texture picture;
    engine::CaptureScreen(picture);
    return picture.pixels;
  }

  std::unique_ptr<World> world_;

 private:
  std::filesystem::path data_;
};

TEST_F(WindowedFrames, TheStartUpDissolvePlaysOnScreen) {
  Boot("FirstLoadScene");
  if (!world_) GTEST_SKIP() << "no window could be opened";
  const auto titleCard = PictureAfter(1);
  ASSERT_FALSE(titleCard.empty());
  int changes = 0;
  auto previous = titleCard;
  for (int step = 0; step < 12 && SceneControlManager::Instance()->loadSceneCoroutine; ++step) {
    auto now = PictureAfter(5);
    if (now != previous) ++changes;
    previous = std::move(now);
  }
  // The dissolve covers the title card and uncovers the game over about a second.
  EXPECT_GE(changes, 6);
  EXPECT_NE(previous, titleCard);
}

TEST_F(WindowedFrames, APopupOpeningShowsOnScreen) {
  Boot("Game");
  if (!world_) GTEST_SKIP() << "no window could be opened";
  const auto before = PictureAfter(30);
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(PopupManager::Instance()->Open(E_Popup::popSetting, nullptr));
  const auto opening = PictureAfter(2);
  const auto open = PictureAfter(30);
  EXPECT_NE(opening, before);
  EXPECT_NE(open, opening);
}

}  // namespace
