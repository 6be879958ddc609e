// The transition player, the dissolve's picture and the loading overlay.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/data/asset_database.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/loading/dissolve_image.h"
#include "framework/loading/loading.h"
#include "framework/loading/scene_loading.h"
#include "framework/loading/scene_loading_dissolve.h"
#include "tests/framework/scene/scene_fixture.h"

namespace scene_test {
namespace {

// A transition player with a Fade_Default animator (on its own object, inactive) whose states
// last `seconds` each.
class Transition : public SceneTest {
 protected:
  // Both states share one clip, so covering and uncovering take the same time. The clip goes to
  // the asset database, which hands back the pointer used for the states.
  SceneLoading& Player(float seconds) {
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->length = seconds;
    auto* shared =
        static_cast<engine::AnimationClip*>(engine().assets().Add("clip", std::move(clip)));
    engine::SceneObject* fade = scene().CreateObject("Fade");
    animator = fade->AddComponent<engine::Animator>();
    animator->AddState(SceneLoading::kStartState, *shared);
    animator->AddState(SceneLoading::kEndState, *shared);
    // Starts inactive, so a test can tell whether the player switched the animator's object on.
    fade->SetActive(false);
    player = scene().CreateObject("Player")->AddComponent<SceneLoading>();
    player->loadingAnimation[LoadingType::Fade_Default] = animator;
    return *player;
  }
  engine::Animator* animator = nullptr;
  SceneLoading* player = nullptr;
};

TEST_F(Transition, KindNoneEndsAtOnceWithoutTouchingAnyAnimator) {
  SceneLoading& loading = Player(0.3f);
  // A false handle straight after StartRoutine means the routine has already ended, without a
  // frame passing.
  EXPECT_FALSE(loading.StartRoutine(loading.LoadingStart(LoadingType::None)));
  EXPECT_FALSE(loading.StartRoutine(loading.LoadingEnd(LoadingType::None)));
  EXPECT_FALSE(animator->sceneObject().activeSelf());
  // An empty name shows that no state was ever played.
  EXPECT_TRUE(animator->GetCurrentStateName().empty());
}

TEST_F(Transition, CoveringWaitsForTheEndOfTheFrameEvenForAClipOfNoLength) {
  SceneLoading& loading = Player(0.f);
  engine::RoutineHandle covering =
      loading.StartRoutine(loading.LoadingStart(LoadingType::Fade_Default));
  // Even with a clip of length zero the routine is still running here; the one step below ends it.
  EXPECT_TRUE(covering);
  EXPECT_TRUE(animator->sceneObject().activeSelf());
  EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::Unscaled);
  Step();
  EXPECT_FALSE(covering);
}

TEST_F(Transition, BothHalvesPlayThroughInRealTimeUnderTimeScaleZero) {
  SceneLoading& loading = Player(0.3f);
  engine().time().timeScale = 0.f;
  engine::RoutineHandle covering =
      loading.StartRoutine(loading.LoadingStart(LoadingType::Fade_Default));
  // With a time scale of zero only real time moves. The 0.3 s clip must still be playing after 17
  // steps and be over after 20.
  Step(17);
  EXPECT_TRUE(covering);
  Step(3);
  EXPECT_FALSE(covering);
  EXPECT_TRUE(animator->sceneObject().activeSelf());  // stays up while the next scene loads

  engine::RoutineHandle uncovering =
      loading.StartRoutine(loading.LoadingEnd(LoadingType::Fade_Default));
  // Checked before any step: the end state is entered as soon as the routine starts.
  EXPECT_EQ(animator->GetCurrentStateName(), SceneLoading::kEndState);
  Step(20);
  EXPECT_FALSE(uncovering);
  EXPECT_FALSE(animator->sceneObject().activeSelf());
}

using DissolvePicture = SceneTest;

TEST_F(DissolvePicture, CapturesTheFrameAsOpaqueRgbAndReleasesItAtTheEnd) {
  auto* picture = scene().CreateObject("Picture")->AddComponent<DissolveImage>();
  auto* dissolve = scene().CreateObject("Dissolve")->AddComponent<SceneLoading_Dissolve>();
  dissolve->image = picture;
  dissolve->SetImageByScreenShot();
  EXPECT_FALSE(dissolve->loadingTexture);  // taken at the end of the frame
  Step();
  ASSERT_TRUE(dissolve->loadingTexture);
  const engine::Texture& shot = *dissolve->loadingTexture;
  EXPECT_EQ(shot.format, engine::TextureFormat::RGB24);
  EXPECT_EQ(shot.width, engine().screen().width);
  EXPECT_EQ(shot.height, engine().screen().height);
  // Three bytes a pixel with no padding between rows: a 4 x 2 picture would hold 24 bytes.
  EXPECT_EQ(shot.pixels.size(), static_cast<std::size_t>(shot.width) * shot.height * 3);
  // The picture shows the very texture that was captured, not a copy of it.
  EXPECT_EQ(picture->texture.Get(), &shot);

  // Lets go of the texture on both sides, so `shot` must not be read after this call.
  dissolve->EndLoading();
  EXPECT_FALSE(dissolve->loadingTexture);
  EXPECT_FALSE(picture->texture);
}

// Needs no engine: CellAlpha is asked directly for each of the 18 x 32 = 576 cells.
TEST(DissolveImageCells, GoFromWholeToGoneInAnIrregularOrder) {
  DissolveImage image;
  std::set<int> momentsHalfway;
  int goneHalfway = 0;
  for (int row = 0; row < 32; ++row) {
    for (int column = 0; column < 18; ++column) {
      image.dissolve = 0.f;
      EXPECT_EQ(image.CellAlpha(column, row), 1.f);
      image.dissolve = 1.f;
      EXPECT_EQ(image.CellAlpha(column, row), 0.f);
      image.dissolve = 0.5f;
      const float alpha = image.CellAlpha(column, row);
      // Sorts the alphas into tenths: 0.37 goes to 3, and a whole cell to 10.
      momentsHalfway.insert(static_cast<int>(alpha * 10.f));
      goneHalfway += alpha == 0.f ? 1 : 0;
    }
  }
  // Halfway some cells are gone, some whole and some fading: not one uniform fade.
  EXPECT_GT(goneHalfway, 18 * 32 / 10);
  // In whole numbers the two bounds are 57 and 518, so between 58 and 517 cells must be gone.
  EXPECT_LT(goneHalfway, 18 * 32 * 9 / 10);
  // Cells that were only whole or gone would give two values, so five or more prove that some are
  // partly faded.
  EXPECT_GE(momentsHalfway.size(), 5u);
}

class Overlay : public SceneTest {
 protected:
  Loading& loading() { return *Loading::Instance(); }
  engine::CanvasGroup& group() { return *loading().loadingUI; }
};

TEST_F(Overlay, ShowingWhileShownOnlyReplacesTheMessage) {
  loading().ShowLoading("first");
  Step(6);
  const float alpha = group().alpha;
  EXPECT_GT(alpha, 0.f);
  loading().ShowLoading("second");
  EXPECT_EQ(loading().loadingText->text, "second");
  // The second call neither restarts the fade nor jumps to its end; the same fade goes on and is
  // complete after 18 steps in all.
  EXPECT_EQ(group().alpha, alpha);
  EXPECT_TRUE(engine::Tweens().IsTweening(group()));
  Step(12);
  EXPECT_EQ(group().alpha, 1.f);
}

TEST_F(Overlay, HidingFromHalfOpacityTakesATenthOfASecond) {
  loading().ShowLoading("");
  Step(20);
  // Set by hand once the fade-in is over, so the fade-out starts from exactly half.
  group().alpha = 0.5f;
  loading().HideLoading();
  // Five steps are too few and the sixth ends it. The time depends on the opacity left: the test
  // below allows 13 steps from full.
  Step(5);
  EXPECT_TRUE(loading().IsLoading());
  Step();
  EXPECT_FALSE(loading().IsLoading());
  loading().HideLoading();  // hidden: nothing
  EXPECT_FALSE(group().sceneObject().activeSelf());
}

TEST_F(Overlay, UnderTimeScaleZeroTheFadeInStandsStillAndTheFadeOutCompletes) {
  engine().time().timeScale = 0.f;
  loading().ShowLoading("");
  Step(30);
  EXPECT_TRUE(loading().IsLoading());
  EXPECT_EQ(group().alpha, 0.f);
  // The fade-in never moved, so the opacity is set by hand to give the fade-out something to do.
  group().alpha = 1.f;
  loading().HideLoading();
  Step(13);
  EXPECT_FALSE(loading().IsLoading());
}

}  // namespace
}  // namespace scene_test
