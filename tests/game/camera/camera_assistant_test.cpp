// The width fit and the shuffle shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/tween/tween_runner.h"
#include "game/camera/share_of_turn.h"
#include "tests/game/game_table.h"

namespace game_test {
namespace {

class CameraAssist : public GameTable {
 protected:
  // The largest offset of the camera's local rotation from `rest`, in degrees on any axis.
  float OffsetFrom(glm::vec3 rest) {
    const glm::vec3 now = camera->transform().localEulerAngles();
    float largest = 0.f;
    for (int axis = 0; axis < 3; ++axis) {
      float d = std::fmod(std::abs(now[axis] - rest[axis]), 360.f);
      largest = std::max(largest, std::min(d, 360.f - d));
    }
    return largest;
  }
};

TEST_F(CameraAssist, WidthFitTableRefitsWhenTheScreenChanges) {
  struct Case {
    int width, height;
    float resolution, size;
  };
  const Case cases[] = {
      {1080, 1920, 720.f, 6.4f},
      {1920, 1080, 720.f, 2.025f},
      {720, 1280, 240.f, 2.133333f},
      {720, 1440, 720.f, 7.2f},
  };
  // Each case is a new screen size, which is what makes the assistant fit again.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    assistant->horizontalResolution = c.resolution;
    camera->orthographicSize = 1.f;
    engine().screen().Resize(c.width, c.height);
    Step();
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f);
    const float visibleWidth = 2.f * camera->orthographicSize * camera->aspect();
    EXPECT_NEAR(visibleWidth, c.resolution / 100.f, 1e-4f);
  }
}

// With a widest aspect, a wider screen is fitted as a centred column of that aspect: the
// view's height stays that of the column and the sides show more.
TEST_F(CameraAssist, AWidestAspectFitsWideScreensAsAColumn) {
  struct Case {
    int width, height;
    float size;
  };
  const Case cases[] = {
      {1080, 1920, 6.4f},  // narrower than the column: the plain width fit
      {900, 1200, 4.8f},   // exactly the column
      {1920, 1080, 4.8f},
      {1280, 720, 4.8f},
  };
  assistant->horizontalResolution = 720.f;
  assistant->widestAspect = 0.75f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine().screen().Resize(c.width, c.height);
    Step();
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f);
  }
}

// A turn that swings part of the kept box off the screen is scaled down; one that keeps it on
// stands. The answer for a camera at rest is kept between frames, so each change of the box,
// the table or the screen must be seen.
TEST_F(CameraAssist, ATurnIsScaledDownOnlyAsFarAsTheKeptBoxNeeds) {
  struct Case {
    const char* name;
    std::function<void(CameraAssistant&, engine::Transform&, engine::Engine&)> change;
  };
  const std::vector<Case> cases = {
      {"a larger box",
       [](auto& assist, auto&, auto&) {
         assist.keptMin = {-1.f, -1.f, 0.f};
         assist.keptMax = {1.f, 1.f, 0.f};
       }},
      {"the table moved to the edge",
       [](auto&, auto& table, auto&) {
         table.SetPosition({0.9f, 0.f, 0.f});
       }},
      // The view keeps its width, so a landscape screen shows far less height.
      {"a landscape screen",
       [](auto&, auto&, auto& running) { running.screen().Resize(1280, 720); }},
  };
  engine::Transform& table = scene().CreateObject("Table")->transform();
  assistant->keptInView = &table;
  const glm::vec3 rest = assistant->rotation;
  const glm::vec3 turned = rest + glm::vec3(0.f, 0.f, 30.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().screen().Resize(720, 1280);
    table.SetPosition({0.f, 0.f, 0.f});
    assistant->keptMin = {-0.5f, -0.5f, 0.f};
    assistant->keptMax = {0.5f, 0.5f, 0.f};
    camera->transform().SetLocalEulerAngles(turned);
    Step();
    EXPECT_NEAR(OffsetFrom(rest), 30.f, 1e-3f) << "a small box stays on screen";

    c.change(*assistant, table, engine());
    camera->transform().SetLocalEulerAngles(turned);
    Step();
    EXPECT_LT(OffsetFrom(rest), 29.f);
  }
}

// The halving keeps the largest share of the turn that leaves the box on screen, for a camera
// under a turned parent (its world rotation includes the parent's), with the box on its own and
// with the box under the camera (which then turns with it and is never brought on screen).
TEST_F(CameraAssist, TheKeptShareIsTheLargestThatShowsTheBox) {
  engine::SceneObject* rig = scene().CreateObject("Rig");
  rig->transform().SetLocalEulerAngles({0.f, 0.f, 5.f});
  camera->transform().SetParent(&rig->transform(), false);
  camera->transform().SetLocalPosition({0.f, 0.f, -10.f});
  engine::Transform& table = scene().CreateObject("Table")->transform();
  engine().screen().Resize(720, 1280);
  assistant->keptMin = {-1.1f, -1.1f, 0.f};
  assistant->keptMax = {1.1f, 1.1f, 0.f};
  const auto boxOnScreen = [&](const engine::Transform& box) {
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local(corner & 1 ? assistant->keptMax.x : assistant->keptMin.x,
                            corner & 2 ? assistant->keptMax.y : assistant->keptMin.y, 0.f);
      const glm::vec3 at = camera->WorldToScreenPoint(box.TransformPoint(local));
      if (at.x < 0.f || at.x > 720.f || at.y < 0.f || at.y > 1280.f) return false;
    }
    return true;
  };
  const glm::quat rest = engine::QuaternionFromEuler(assistant->rotation);
  const glm::quat turn = glm::inverse(rest) * engine::QuaternionFromEuler({0.f, 0.f, 40.f});

  assistant->keptInView = &table;
  camera->transform().SetLocalRotation(rest * turn);
  Step();
  EXPECT_TRUE(boxOnScreen(table));
  EXPECT_LT(OffsetFrom(assistant->rotation), 39.f) << "the whole turn shows too little";
  const glm::quat kept = glm::inverse(rest) * camera->transform().localRotation();
  const float share = glm::angle(kept) / glm::angle(turn);
  camera->transform().SetLocalRotation(
      rest * glm::slerp(glm::quat(1.f, 0.f, 0.f, 0.f), turn, std::min(1.f, share + 2.f / 1024.f)));
  EXPECT_FALSE(boxOnScreen(table)) << "a little more of the turn would show too little";

  engine::Transform& carried = scene().CreateObject("Carried")->transform();
  carried.SetParent(&camera->transform(), false);
  // Just above the view: a box left where the turned camera saw it would come on screen at a
  // smaller turn.
  carried.SetLocalPosition({0.f, 2.2f, 10.f});
  assistant->keptInView = &carried;
  assistant->keptMin = {-0.05f, -0.05f, 0.f};
  assistant->keptMax = {0.05f, 0.05f, 0.f};
  camera->transform().SetLocalRotation(rest * turn);
  Step();
  EXPECT_NEAR(OffsetFrom(assistant->rotation), 0.f, 1e-3f) << "no share brings it on screen";
}

// Shaken like the game's camera over a table that nearly fills the width, the camera keeps
// exactly the turn a plain halving finds by turning the camera at each share and projecting
// every corner: the quick answers and the exact ones agree to the last bit. Some shakes keep the
// table on screen, most swing it out, and the screen's shape changes which edge limits them.
TEST_F(CameraAssist, TheKeptTurnIsTheOneAPlainHalvingFinds) {
  engine::Transform& table = scene().CreateObject("Table")->transform();
  table.SetLocalEulerAngles({30.f, 0.f, 0.f});
  engine::Transform& eye = camera->transform();
  eye.SetPosition({0.f, 5.02f, -8.6603f});
  assistant->keptInView = &table;
  assistant->keptMin = {-1.3f, -0.635f, 0.2f};
  assistant->keptMax = {1.3f, 0.83f, 0.2f};
  assistant->horizontalResolution = 270.f;
  assistant->widestAspect = 0.6f;
  assistant->rotation = {30.f, 0.f, 0.f};
  const glm::quat rest = engine::QuaternionFromEuler(assistant->rotation);

  // The halving as the assistant's contract states it, with the camera turned for each share.
  const auto plainHalving = [&](glm::quat shaken, glm::vec2 size) {
    const auto boxOnScreen = [&] {
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local(corner & 1 ? assistant->keptMax.x : assistant->keptMin.x,
                              corner & 2 ? assistant->keptMax.y : assistant->keptMin.y,
                              corner & 4 ? assistant->keptMax.z : assistant->keptMin.z);
        const glm::vec3 at = camera->WorldToScreenPoint(
            glm::vec3(table.localToWorldMatrix() * glm::vec4(local, 1.f)));
        if (at.x < 0.f || at.x > size.x || at.y < 0.f || at.y > size.y) return false;
      }
      return true;
    };
    eye.SetLocalRotation(shaken);
    if (boxOnScreen()) return eye.localRotation();
    const ShareOfTurn shares(glm::inverse(rest) * eye.localRotation());
    float kept = 0.f;
    float lost = 1.f;
    for (int step = 0; step < 10; ++step) {
      const float share = (kept + lost) * 0.5f;
      eye.SetLocalRotation(rest * shares.At(share));
      (boxOnScreen() ? kept : lost) = share;
    }
    eye.SetLocalRotation(rest * shares.At(kept));
    return eye.localRotation();
  };

  int kept = 0;
  int scaled = 0;
  for (glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(1080, 1920), glm::ivec2(900, 1200)}) {
    engine().screen().Resize(screen.x, screen.y);
    Step();
    const glm::vec2 size(screen);
    for (int i = 0; i < 60; ++i) {
      SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + ", shake " +
                   std::to_string(i));
      const float t = static_cast<float>(i);
      const float strength = 0.5f + 0.1f * t;
      const glm::quat shaken = engine::QuaternionFromEuler(
          assistant->rotation +
          strength * glm::vec3(std::sin(t * 0.7f), std::sin(t * 1.3f), std::sin(t * 2.1f)));
      const glm::quat expected = plainHalving(shaken, size);
      eye.SetLocalRotation(shaken);
      (expected == eye.localRotation() ? kept : scaled) += 1;
      Step();
      const glm::quat got = eye.localRotation();
      ASSERT_EQ(got.w, expected.w);
      ASSERT_EQ(got.x, expected.x);
      ASSERT_EQ(got.y, expected.y);
      ASSERT_EQ(got.z, expected.z);
    }
  }
  EXPECT_GT(kept, 5);
  EXPECT_GT(scaled, 60);
}

TEST_F(CameraAssist, NoShakeWithStrengthZero) {
  camera->transform().SetLocalEulerAngles({30.f, 0.f, 0.f});
  engine::SceneObject* cameraObject = &camera->sceneObject();
  // A fresh assistant takes the scene's orientation as its rest.
  engine().Destroy(assistant);
  Step();
  cameraObject->SetActive(false);
  assistant = cameraObject->AddComponent<CameraAssistant>();
  assistant->cam = camera;
  cameraObject->SetActive(true);
  manager->camAssistant = assistant;
  const glm::quat rest = camera->transform().localRotation();

  manager->OnClickGameStart();
  for (int frame = 0; frame < 420; ++frame) {
    Step();
    ASSERT_FALSE(engine::Tweens().IsTweening(*cameraObject)) << "frame " << frame;
  }
  EXPECT_EQ(manager->State(), State::Guess);
  EXPECT_EQ(camera->transform().localRotation(), rest);
}

TEST_F(CameraAssist, StrengthTwoShakesThroughTheShuffleAndRestsHalfASecondAfterGuess) {
  manager->shakeStrength = 2;
  const glm::vec3 rest = assistant->rotation;
  manager->OnClickGameStart();
  ASSERT_EQ(StepUntil(State::Shuffle), 90);
  float largest = 0.f;
  int stillFrames = 0;
  for (int frame = 0; frame < 300 && manager->State() == State::Shuffle; ++frame) {
    Step();
    const float offset = OffsetFrom(rest);
    largest = std::max(largest, offset);
    if (offset < 1e-3f) ++stillFrames;
  }
  ASSERT_EQ(manager->State(), State::Guess);
  EXPECT_GT(largest, 0.5f);
  EXPECT_LE(largest, 2.f + 1e-3f);
  EXPECT_LT(stillFrames, 30) << "it shakes from the first swap to the last";

  // The shake notices Guess at its check in the next frame and turns back over 0.5 s from
  // that frame on: at rest 30 frames after the frame that set Guess.
  Step(29);
  EXPECT_TRUE(engine::Tweens().IsTweening(camera->transform()));
  Step(1);
  EXPECT_LT(OffsetFrom(rest), 1e-3f);
  EXPECT_FALSE(engine::Tweens().IsTweening(camera->transform()));
}

}  // namespace
}  // namespace game_test
