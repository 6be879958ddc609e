// Scene switches, the scene root's back key and input lock, and the start-up object's
// duplicate check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "framework/scene/button_change_scene.h"
#include "framework/scene/first_load_game.h"
#include "tests/framework/scene/scene_fixture.h"

namespace scene_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SceneControl = SceneTest;
using BackKey = SceneTest;
using SceneInput = SceneTest;

// Checks which hooks each root gets and when: the old root hears Hide inside the call itself,
// before a frame has run, and the new root gets its three hooks during the frames that follow.
TEST_F(SceneControl, ASwitchWithoutDelaysTellsBothRootsInOrderOverFourFrames) {
  SceneClass* old = control().currentScene.Get();
  control().LoadSceneAsync(E_SCENE::Game, LoadingType::None, 0, 0);
  EXPECT_THAT(testing_support::HookLog(), ElementsAre("FirstLoadScene.Hide"));
  // 1: the zero delay is over, the load begins, both transitions of kind None end at once;
  // 2: activation allowed; 3: the scene activates; 4: the frame after the clean-up.
  EXPECT_EQ(StepUntilIdle(), 4);
  EXPECT_THAT(testing_support::HookLog(), ElementsAre("FirstLoadScene.Hide", "Game.Create",
                                                      "Game.SetUILayer", "Game.LoadComplete"));
  EXPECT_NE(control().currentScene.Get(), old);
  EXPECT_EQ(control().currentSceneType, E_SCENE::Game);
  EXPECT_EQ(control().oldSceneType, E_SCENE::FirstLoadScene);
}

// A request for Null starts no coroutine. While a switch runs, both the delayed and the immediate
// load are dropped, and the scene types, already changed to Game, stay as the first request set
// them.
TEST_F(SceneControl, ARequestDuringASwitchOrForNullChangesNothing) {
  control().LoadSceneAsync(E_SCENE::Null, LoadingType::None, 0, 0);
  EXPECT_FALSE(control().loadSceneCoroutine);
  control().LoadSceneAsync(E_SCENE::Game, LoadingType::None, 0, 0);
  Step();
  control().LoadSceneAsync(E_SCENE::FirstLoadScene, LoadingType::None, 0, 0);
  control().LoadScene(E_SCENE::FirstLoadScene);
  EXPECT_EQ(control().currentSceneType, E_SCENE::Game);
  EXPECT_EQ(control().oldSceneType, E_SCENE::FirstLoadScene);
  StepUntilIdle();
  EXPECT_THAT(testing_support::HookLog(), ElementsAre("FirstLoadScene.Hide", "Game.Create",
                                                      "Game.SetUILayer", "Game.LoadComplete"));
  EXPECT_EQ(engine().scenes().activeScene().name(), "Game");
}

// Asking for the scene that is already current is a real reload: the old root is hidden and
// destroyed, and a new one goes through all its hooks.
TEST_F(SceneControl, TheCurrentSceneCanBeLoadedAgain) {
  control().LoadSceneAsync(E_SCENE::Game, LoadingType::None, 0, 0);
  StepUntilIdle();
  engine::Ref<SceneClass> first = control().currentScene;
  testing_support::HookLog().clear();

  control().LoadSceneAsync(E_SCENE::Game, LoadingType::None, 0, 0);
  StepUntilIdle();
  Step();
  EXPECT_THAT(testing_support::HookLog(),
              ElementsAre("Game.Hide", "Game.Create", "Game.SetUILayer", "Game.LoadComplete"));
  // The reference turns false once its object is destroyed, which shows that the root was replaced
  // and not kept.
  EXPECT_FALSE(first);
  EXPECT_EQ(control().oldSceneType, E_SCENE::Game);
}

// The reloaded scene brings its own start-up object with the same tag. That newcomer must go,
// since the first one carries the live managers.
TEST_F(SceneControl, LoadingTheStartUpSceneAgainKeepsTheFirstStartUpObject) {
  const auto before = engine().scenes().FindObjectsWithTag(FirstLoadGame::kTag);
  ASSERT_EQ(before.size(), 1u);
  engine::Ref<engine::SceneObject> first(before.front());
  control().LoadSceneAsync(E_SCENE::FirstLoadScene, LoadingType::None, 0, 0);
  StepUntilIdle();
  Step();
  const auto after = engine().scenes().FindObjectsWithTag(FirstLoadGame::kTag);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after.front(), first.Get());
  // The survivor lives in the kept scene, out of reach of scene switches.
  EXPECT_EQ(after.front()->scene(), &engine().scenes().keptScene());
}

TEST_F(SceneControl, AButtonSwitchesToItsSceneBehindItsTransition) {
  engine::SceneObject* object = scene().CreateObject("Play");
  auto* button = object->AddComponent<engine::Button>();
  auto* change = object->AddComponent<ButtonChangeScene>();
  EXPECT_EQ(change->loadingType, LoadingType::Dissolve);
  change->targetScene = E_SCENE::Game;
  // The default is Dissolve, but the fixture has no transition player, so the test switches with
  // None.
  change->loadingType = LoadingType::None;
  button->onClick.Invoke();
  EXPECT_TRUE(control().loadSceneCoroutine);
  StepUntilIdle();
  EXPECT_EQ(engine().scenes().activeScene().name(), "Game");
}

// Pushes a popup straight onto the manager's stack, as if it had been opened.
Popup* OpenPopup(engine::Scene& scene, bool canBackButtonClose) {
  // Only openedPopupList grows: there is no backdrop layer and no opening animation, and the popup
  // belongs to the given scene.
  auto* popup = scene.CreateObject("Popup")->AddComponent<Popup>();
  popup->canBackButtonClose = canBackButtonClose;
  PopupManager::Instance()->openedPopupList.emplace_back(popup);
  return popup;
}

// LoadScene skips most of what the delayed switch does. It starts no coroutine, leaves the popup
// list as it was, and the new root logs its creation but neither SetUILayer nor LoadComplete.
TEST_F(SceneControl, ASwitchAtOnceLeavesPopupsAndTellsTheNewRootNothing) {
  OpenPopup(scene(), true);
  control().LoadScene(E_SCENE::Game);
  Step(2);
  EXPECT_THAT(testing_support::HookLog(), ElementsAre("FirstLoadScene.Hide", "Game.Create"));
  EXPECT_EQ(engine().scenes().activeScene().name(), "Game");
  EXPECT_EQ(PopupManager::Instance()->openedPopupList.size(), 1u);
  EXPECT_FALSE(control().loadSceneCoroutine);
}

TEST_F(BackKey, WithNoPopupGoesToTheScene) {
  PressBack();
  EXPECT_THAT(testing_support::HookLog(), ElementsAre("FirstLoadScene.Escape"));
}

// The log never shows Escape, so a popup that refuses to close still uses up the key, and the
// scene root does not hear of it.
TEST_F(BackKey, ClosesTheTopPopupOnlyWhenItAllows) {
  Popup* stays = OpenPopup(scene(), false);
  PressBack();
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), stays);

  OpenPopup(scene(), true);
  PressBack();
  EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup(), stays);
  EXPECT_THAT(testing_support::HookLog(), ElementsAre("FirstLoadScene.SetUILayer"));  // Close
}

// The overlay blocks both receivers of the key: first a popup that would allow closing, then, with
// the list emptied, the scene root.
TEST_F(BackKey, IsIgnoredWhileTheLoadingOverlayShows) {
  Loading::Instance()->ShowLoading("wait");
  OpenPopup(scene(), true);
  PressBack();
  EXPECT_EQ(PopupManager::Instance()->openedPopupList.size(), 1u);
  PopupManager::Instance()->openedPopupList.clear();
  PressBack();
  EXPECT_THAT(testing_support::HookLog(), IsEmpty());
}

TEST_F(SceneInput, StaysLockedUntilEveryLockIsUndoneAndTheCountIsNotClamped) {
  // Only the Game scene has a hit tester, so the lock needs this switch to have something to act
  // on.
  control().LoadSceneAsync(E_SCENE::Game, LoadingType::None, 0, 0);
  StepUntilIdle();
  SceneClass& root = *control().currentScene;
  ASSERT_EQ(root.raycasterArray.size(), 1u);
  engine::GraphicRaycaster& raycaster = *root.raycasterArray.front();

  // The count goes 1, 2, 1, and the hit tester stays off until the next undo brings it to 0.
  root.LockInput();
  root.LockInput();
  root.UnlockInput();
  EXPECT_FALSE(raycaster.enabled());
  root.UnlockInput();
  EXPECT_TRUE(raycaster.enabled());
  // One undo too many takes the count to -1. The next lock raises it only to 0 yet still switches
  // the hit tester off, and the undo after that returns to -1 and switches it on.
  root.UnlockInput();
  EXPECT_EQ(root.inputLockCount, -1);
  root.LockInput();
  EXPECT_FALSE(raycaster.enabled());  // locking always switches them off
  root.UnlockInput();
  EXPECT_TRUE(raycaster.enabled());
}

}  // namespace
}  // namespace scene_test
