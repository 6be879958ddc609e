/*
 * Plays pooled copies of a template along paths given in viewport points and checks, frame by
 * frame, when a copy shows, where it stands, when the callback runs and when the copy goes back to
 * the pool. The fixture joins the manager to a parent, two cameras and the pool that PoolTest
 * supplies. Tests start a play, advance time with Step and compare the copy's position with points
 * that OnPlane works out through the same camera. The callback reads `played` when it runs, so a
 * test that checks the recorded position has to store the play's result there before stepping.
 */
#include "presentation/effect/effect_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "tests/presentation/pool/pool_fixture.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// An effect manager whose parent stands at z 3, with two orthographic cameras that see
// different parts of the world: the one under popups is centred on the origin, 5 units half
// high; the one on popups is centred on (100, 0), 10 units half high. The pool's template "Cup"
// is the effect.
class EffectTest : public PoolTest {
 protected:
  EffectTest() {
    engine::SceneObject* parent = scene().CreateObject("Effects");
    // OnPlane repeats this z as a literal 3, so the two have to change together.
    parent->transform().SetPosition({0.f, 0.f, 3.f});
    under = MakeCamera("Under", {0.f, 0.f, -10.f}, 5.f);
    onPopup = MakeCamera("OnPopup", {100.f, 0.f, -10.f}, 10.f);
    effects = scene().CreateObject("EffectManager")->AddComponent<EffectManager>();
    effects->effectParent = &parent->transform();
    effects->effectCamera_UnderPopup = under;
    effects->effectCamera_OnPopup = onPopup;
  }

  engine::Camera* MakeCamera(const char* name, glm::vec3 position, float halfHeight) {
    engine::SceneObject* object = scene().CreateObject(name);
    object->transform().SetPosition(position);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = halfHeight;
    return camera;
  }

  engine::SceneObject* Play(std::vector<glm::vec3> path, float duration, float delay,
                            float destroyDelay, bool isOnPopup = false) {
    return effects->PlayEffect(
        cup, std::move(path), duration, delay, destroyDelay, engine::Ease::Linear,
        [this] {
          // The lambda captures the fixture, not the copy, because the copy is not known until
          // PlayEffect has returned. A test that leaves `played` null still counts callbacks, but
          // atCallback keeps its starting value.
          ++callbacks;
          if (played) atCallback = played->transform().position();
        },
        isOnPopup);
  }

  // The world point of a viewport point through `camera`, in the effects' plane.
  static glm::vec3 OnPlane(const engine::Camera& camera, glm::vec3 viewport) {
    // The camera's depth is dropped and z 3 put in its place. Through `under`, whose view is 10
    // units high, a viewport y of 0.75 lies a quarter of that height from the centre, so 2.5
    // units.
    const glm::vec3 world = camera.ViewportToWorldPoint(viewport);
    return {world.x, world.y, 3.f};
  }

  engine::Camera* under = nullptr;
  engine::Camera* onPopup = nullptr;
  EffectManager* effects = nullptr;
  engine::SceneObject* played = nullptr;
  int callbacks = 0;
  // Starts off the plane z 3, so a callback that recorded no position fails the comparison.
  glm::vec3 atCallback{-1.f};
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(EffectTest, NoDelayStillShowsOnlyOnALaterFrame) {
  played = Play({{0.5f, 0.5f, 10.f}}, 0.5f, 0.f, 0.f);
  ASSERT_NE(played, nullptr);
  EXPECT_FALSE(played->activeSelf());
  // The copy is taken from the pool during the call itself; the wait concerns its showing, not its
  // hand-out.
  EXPECT_TRUE(IsHandedOut(played));
  Step();
  EXPECT_TRUE(played->activeSelf());
}

TEST_F(EffectTest, DelayKeepsTheCopyHidden) {
  played = Play({{0.5f, 0.5f, 10.f}}, 0.5f, 0.25f, 0.f);
  // The delay of 0.25 s is 15 frames, so 14 fall just short of it and 16 are just past it.
  Step(14);  // 0.233 s
  EXPECT_FALSE(played->activeSelf());
  Step(2);
  EXPECT_TRUE(played->activeSelf());
}

TEST_F(EffectTest, OnePointPathStandsThenCallsBackThenReturns) {
  played = Play({{0.25f, 0.75f, 10.f}}, 0.5f, 0.f, 0.24f);
  const glm::vec3 point = OnPlane(*under, {0.25f, 0.75f, 10.f});
  Step(15);
  ExpectNear(played->transform().position(), point);
  EXPECT_EQ(callbacks, 0);
  // The callback is due by frame 31: one frame to show the copy, then 30 frames for the 0.5 s.
  Step(16);  // 0.5 s after it showed
  EXPECT_EQ(callbacks, 1);
  ExpectNear(atCallback, point);
  // 0.24 s is 14.4 frames, so the copy is still out after 14 and back on the 15th.
  Step(14);
  EXPECT_TRUE(IsHandedOut(played));
  Step(1);  // 0.24 s after the callback, rounded up to whole frames
  EXPECT_FALSE(IsHandedOut(played));
  EXPECT_FALSE(played->activeSelf());
  EXPECT_EQ(played->transform().parent(), &poolObject->transform());
  // Further frames would reveal a callback that ran again after the copy was returned.
  Step(30);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(EffectTest, TwoPointPathTravelsInTheDurationAndLandsOnTheLastPoint) {
  played = Play({{0.f, 0.f, 10.f}, {1.f, 1.f, 10.f}}, 0.5f, 0.f, 0.1f);
  const glm::vec3 from = OnPlane(*under, {0.f, 0.f, 10.f});
  const glm::vec3 to = OnPlane(*under, {1.f, 1.f, 10.f});
  Step();
  // The frame that shows the copy also moves it by one frame's share of the path: (1/60) / 0.5 =
  // 1/30.
  ExpectNear(played->transform().position(), from + (to - from) * kFrame / 0.5f);
  Step(14);
  // The path climbs 10 units in 30 frames, a third of a unit each, which the tolerance of 0.4
  // covers.
  const glm::vec3 halfway = played->transform().position();
  EXPECT_NEAR(halfway.x, 0.f, 0.4f);  // the straight line's middle, within a frame's travel
  EXPECT_NEAR(halfway.y, 0.f, 0.4f);
  EXPECT_EQ(halfway.z, 3.f);
  Step(16);
  EXPECT_EQ(callbacks, 1);
  ExpectNear(atCallback, to);
  // 0.1 s is 6 frames, so the copy is still out after 5.
  Step(5);
  EXPECT_TRUE(IsHandedOut(played));
  Step(1);
  EXPECT_FALSE(IsHandedOut(played));
}

TEST_F(EffectTest, EaseShapesTheTravel) {
  // Calls the manager directly because Play fixes the ease to Linear.
  played = effects->PlayEffect(cup, {{0.f, 0.5f, 10.f}, {1.f, 0.5f, 10.f}}, 1.f, 0.f, 0.f,
                               engine::Ease::InQuad, nullptr, false);
  // InQuad squares the share of time: 0.5 gives 0.25, and the full 31 of 60 frames would give
  // about 0.267. Linear would be about halfway by then.
  Step(31);  // half the time: a quarter of the way with InQuad
  const glm::vec3 from = OnPlane(*under, {0.f, 0.5f, 10.f});
  const glm::vec3 to = OnPlane(*under, {1.f, 0.5f, 10.f});
  EXPECT_NEAR(played->transform().position().x, from.x + (to.x - from.x) * 0.25f, 0.2f);
}

TEST_F(EffectTest, TheChosenCameraPlacesThePath) {
  const glm::vec3 viewport{0.75f, 0.25f, 10.f};
  played = Play({viewport}, 0.5f, 0.f, 0.f, true);
  Step();
  ExpectNear(played->transform().position(), OnPlane(*onPopup, viewport));
  // Kept out of `played`, so that the first copy can still be compared below. Both plays are
  // within their 0.5 s at that point and still stand on their points.
  engine::SceneObject* below = Play({viewport}, 0.5f, 0.f, 0.f, false);
  Step();
  ExpectNear(below->transform().position(), OnPlane(*under, viewport));
  EXPECT_NE(played->transform().position(), below->transform().position());
}

TEST_F(EffectTest, OneCameraForBothLayersGivesTheSamePoints) {
  // Changed after the fixture was set up, so the manager has to use the camera the field holds at
  // the time of the play.
  effects->effectCamera_OnPopup = under;
  const glm::vec3 viewport{0.75f, 0.25f, 10.f};
  engine::SceneObject* above = Play({viewport}, 0.5f, 0.f, 0.f, true);
  engine::SceneObject* below = Play({viewport}, 0.5f, 0.f, 0.f, false);
  Step();
  EXPECT_EQ(above->transform().position(), below->transform().position());
}

TEST_F(EffectTest, PlaysStartedTogetherUseTwoCopies) {
  engine::SceneObject* first = Play({{0.5f, 0.5f, 10.f}}, 0.5f, 0.f, 0.f);
  engine::SceneObject* second = Play({{0.5f, 0.5f, 10.f}}, 0.5f, 0.f, 0.f);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->transform().parent(), effects->effectParent.Get());
  EXPECT_EQ(second->transform().parent(), effects->effectParent.Get());
  // Each play needs about 31 frames and has no destroy delay, so 40 frames see both copies parked.
  Step(40);
  EXPECT_EQ(Parked(), 2u);
  // A later play reuses a parked copy.
  EXPECT_EQ(Play({{0.5f, 0.5f, 10.f}}, 0.5f, 0.f, 0.f), first);
}

TEST_F(EffectTest, TypedPlayAnswersTheCopysComponent) {
  auto* recorder = effects->PlayEffect<testing_support::Recorder>(
      cup, {{0.5f, 0.5f, 10.f}}, 0.5f, 0.f, 0.f, engine::Ease::Linear, nullptr, false);
  ASSERT_NE(recorder, nullptr);
  EXPECT_TRUE(IsHandedOut(&recorder->sceneObject()));
  // The template has no Camera, and the typed form answers null for a component the copy lacks.
  EXPECT_EQ(effects->PlayEffect<engine::Camera>(cup, {{0.5f, 0.5f, 10.f}}, 0.5f, 0.f, 0.f,
                                                engine::Ease::Linear, nullptr, false),
            nullptr);
}

}  // namespace
