/*
 * Follows the package's host component through its life: made by Initialize, kept when a scene
 * loads, and gone after Destroy. Routines and resume subscribers are reached through static
 * members, so the tests check what these do before there is a host, while it lives and after it
 * ended.
 */
#include "analytics_lite/feature/analytics_lite_behaviour.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "tests/analytics_lite/analytics_world.h"
#include "tests/support/temp_folder.h"

namespace {

using Zendrik::AnalyticsLite::Feature::AnalyticsLiteBehaviour;

// The co_return makes this a coroutine, so the flag is set when the routine is first stepped and
// not by the call itself. Only the pointer is kept, so the flag must outlive the routine.
engine::Routine RaiseFlag(bool* flag) {
  *flag = true;
  co_return;
}

class Host : public ::testing::Test {
 protected:
  testing_support::TempFolder folder_;
  // An empty URL keeps the start-up hook from making a host of its own.
  analytics_test::AnalyticsWorld world_{"", folder_.Path()};
};

TEST_F(Host, InitializeMakesOneHiddenHostKeptAcrossSceneLoads) {
  ASSERT_EQ(AnalyticsLiteBehaviour::Host(), nullptr);
  AnalyticsLiteBehaviour::Initialize();
  AnalyticsLiteBehaviour* host = AnalyticsLiteBehaviour::Host();
  ASSERT_NE(host, nullptr);
  const engine::SceneObject& object = host->sceneObject();
  EXPECT_EQ(object.name, "AnalyticsLiteBehaviour");
  EXPECT_EQ(object.flags, engine::ObjectFlags::HiddenKeptNotSaved);
  EXPECT_EQ(object.scene(), &world_.engine().scenes().keptScene());

  world_.LoadFirstScene();
  world_.Step();
  // The same pointer is expected, so a host made anew by the scene load would fail here.
  EXPECT_EQ(AnalyticsLiteBehaviour::Host(), host);
  EXPECT_TRUE(host->isLive());
}

TEST_F(Host, RoutinesRunOnTheHostAndAreDroppedWithoutOne) {
  bool ran = false;
  AnalyticsLiteBehaviour::StartCoroutine(RaiseFlag(&ran));
  EXPECT_FALSE(ran) << "no host yet";

  AnalyticsLiteBehaviour::Initialize();
  AnalyticsLiteBehaviour::StartCoroutine(RaiseFlag(&ran));
  EXPECT_TRUE(ran) << "the first step runs at once";

  // The flag is tried twice from here: in the same frame as the Destroy, and again after a frame
  // has run.
  engine::Destroy(&AnalyticsLiteBehaviour::Host()->sceneObject());
  ran = false;
  AnalyticsLiteBehaviour::StartCoroutine(RaiseFlag(&ran));
  world_.Step();
  AnalyticsLiteBehaviour::StartCoroutine(RaiseFlag(&ran));
  EXPECT_FALSE(ran) << "the host is going, then gone";
}

TEST_F(Host, ResumeRaisesTheEventAndPauseNever) {
  AnalyticsLiteBehaviour::Initialize();
  int resumes = 0;
  const int token = AnalyticsLiteBehaviour::OnApplicationResume.Subscribe([&] { ++resumes; });

  world_.engine().SetPaused(true);
  EXPECT_EQ(resumes, 0);
  world_.engine().SetPaused(false);
  EXPECT_EQ(resumes, 1);

  AnalyticsLiteBehaviour::OnApplicationResume.Unsubscribe(token);
  world_.engine().SetPaused(true);
  world_.engine().SetPaused(false);
  EXPECT_EQ(resumes, 1);

  // This subscriber is never unsubscribed. The host's end is expected to empty the event, which
  // matters because the lambda refers to a local of this test.
  AnalyticsLiteBehaviour::OnApplicationResume.Subscribe([&] { ++resumes; });
  engine::Destroy(&AnalyticsLiteBehaviour::Host()->sceneObject());
  world_.Step();
  EXPECT_FALSE(AnalyticsLiteBehaviour::OnApplicationResume.HasSubscribers());
}

}  // namespace
