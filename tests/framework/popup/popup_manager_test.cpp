/*
 * Tests how the popup manager stacks, hides, closes and reuses popups, with a backdrop layer under
 * each one. A test opens popups by kind through the manager, steps frames until the animations
 * end, then reads the two parallel lists, the shared hook log and the recorded sounds. Popups of
 * kind popSelect log as "Plain" and those of kind popSetting as "Overlay", which is how the
 * expected log lines tell upper from lower. The log and the sound record keep growing within a
 * test, so they are cleared just before the action whose effects are counted.
 */
#include <gtest/gtest.h>
#include <ostream>

#include <string>
#include <vector>

#include "framework/popup/button_popup_open.h"
#include "framework/popup/popup_ask.h"
#include "tests/framework/popup/popup_fixture.h"

namespace popup_test {
namespace {

using PopupStack = PopupTest;
using BackdropTap = PopupTest;
using PopupAnimation = PopupTest;

// Depth 0 is the bottom of the stack and shares its index with openedPopupList, so the layer at a
// depth belongs to the popup at that depth. The depth must be below the current list size.
BackBlocking* LayerAt(PopupManager& manager, std::size_t depth) {
  return manager.backBlockingList[depth].Get();
}

// Checks the numbering that keeps every popup above its own layer and every layer above the popup
// below it. For depths 0, 1 and 2 the layers sort at 0, 2 and 4 and the popups at 1, 3 and 5. The
// first and third popups share a kind, so two copies of one template must be able to stand open
// together.
TEST_F(PopupStack, ThreePopupsSortOverTheirLayersAndEachLayerStandsJustBeforeItsPopup) {
  std::vector<Popup*> opened;
  for (E_Popup kind : {E_Popup::popSelect, E_Popup::popSetting, E_Popup::popSelect})
    opened.push_back(manager->Open(kind, nullptr));

  ASSERT_EQ(manager->openedPopupList.size(), 3u);
  ASSERT_EQ(manager->backBlockingList.size(), 3u);
  for (std::size_t depth = 0; depth < 3; ++depth) {
    SCOPED_TRACE(depth);
    const int k = static_cast<int>(depth);
    EXPECT_EQ(opened[depth]->GetSortingOrder(), 2 * k + 1);
    EXPECT_TRUE(opened[depth]->canvas->overrideSorting);
    BackBlocking* layer = LayerAt(*manager, depth);
    EXPECT_EQ(layer->canvas->sortingOrder, 2 * k);
    EXPECT_EQ(layer->popup.Get(), opened[depth]);
    // Sibling order has to agree with the sorting order: the layer comes directly before its
    // popup, with nothing between them.
    EXPECT_EQ(layer->transform().GetSiblingIndex() + 1,
              opened[depth]->transform().GetSiblingIndex());
  }
  EXPECT_EQ(manager->GetCurrentPopup(), opened[2]);
  EXPECT_EQ(manager->GetCurrentPopupType(), E_Popup::popSelect);
}

// All three ways of closing must accept an empty stack, and none may play the close sound when
// there was nothing to close.
TEST_F(PopupStack, EmptyStackAnswersNoneAndClosesNothing) {
  EXPECT_EQ(manager->GetCurrentPopup(), nullptr);
  EXPECT_EQ(manager->GetCurrentPopupType(), E_Popup::Null);
  manager->Close();
  manager->CloseBackBlock();
  manager->CloseByBackBlock();
  EXPECT_EQ(Plays("popup_close"), 0);
}

// Opening popSelect over popSetting deactivates the lower popup and its layer but keeps both in
// the lists. Closing the upper one must bring them back without a second opening.
TEST_F(PopupStack, APopupThatMayNotOverlapHidesTheOneBeneathUntilItCloses) {
  Popup* lower = manager->Open(E_Popup::popSetting, nullptr);
  Settle();
  Popup* upper = manager->Open(E_Popup::popSelect, nullptr);
  Settle();
  EXPECT_FALSE(lower->sceneObject().activeSelf());
  EXPECT_FALSE(LayerAt(*manager, 0)->sceneObject().activeSelf());
  EXPECT_EQ(manager->openedPopupList.size(), 2u);
  // Clearing here drops what the two openings logged and played, so the counts below come from the
  // close alone.
  testing_support::HookLog().clear();
  audio->ClearStartRecord();

  upper->OnPopupClose();
  Settle();

  EXPECT_TRUE(lower->sceneObject().activeSelf());
  EXPECT_TRUE(LayerAt(*manager, 0)->sceneObject().activeSelf());
  // The returning layer has its full alpha again and the popup its full scale, so neither is left
  // partway through an animation.
  EXPECT_FLOAT_EQ(LayerAt(*manager, 0)->image->color.a, lower->colorBackBlock.a);
  EXPECT_EQ(lower->transform().localScale(), glm::vec3(1.f));
  // Coming back runs Show and OpenEnd but not Open, and plays no open sound. The only sound is the
  // close of the upper popup.
  EXPECT_EQ(Logged("Overlay.Show"), 1);
  EXPECT_EQ(Logged("Overlay.Open"), 0);
  EXPECT_EQ(Logged("Overlay.OpenEnd"), 1);
  EXPECT_EQ(Plays("popup_open"), 0);
  EXPECT_EQ(Plays("popup_close"), 1);
  EXPECT_TRUE(IsParked(upper->sceneObject()));
  EXPECT_EQ(manager->GetCurrentPopup(), lower);
}

// The reverse order of kinds: popSetting over popSelect leaves the lower popup and its layer
// active.
TEST_F(PopupStack, APopupThatMayOverlapLeavesTheOneBeneathShown) {
  Popup* lower = manager->Open(E_Popup::popSelect, nullptr);
  Popup* upper = manager->Open(E_Popup::popSetting, nullptr);
  Settle();
  EXPECT_TRUE(lower->sceneObject().activeSelf());
  EXPECT_TRUE(LayerAt(*manager, 0)->sceneObject().activeSelf());
  testing_support::HookLog().clear();

  upper->OnPopupClose();
  Settle();

  // The lower popup gets its Show as soon as the upper one starts to close, not when the close
  // animation ends, and it gets it although it was never hidden.
  EXPECT_EQ(testing_support::HookLog(),
            (std::vector<std::string>{"Overlay.CloseStart", "Plain.Show", "Overlay.CloseEnd"}));
  EXPECT_TRUE(lower->sceneObject().activeSelf());
}

// OnPopupClose on a popup that is not on top is ignored, so the list still holds two. A close
// event belongs to a popup that closes itself, and it runs late enough to see the popup beneath
// already shown.
TEST_F(PopupStack, OnlyTheTopPopupClosesItselfAndItsCloseEventRunsAfterTheShowBeneath) {
  std::vector<std::string> ran;
  Popup* lower = manager->Open(E_Popup::popSelect, [&] { ran.push_back("lower"); });
  manager->Open(E_Popup::popSetting, [&] { ran.push_back("upper"); });

  lower->OnPopupClose();
  EXPECT_EQ(manager->openedPopupList.size(), 2u);
  manager->Close();  // the manager's own close runs no close event
  EXPECT_TRUE(ran.empty());

  // The event writes down how many Show hooks were logged when it ran. The log is cleared after
  // this opening, so "1 show" can only come from the close.
  Popup* upper = manager->Open(E_Popup::popSetting, [&] {
    ran.push_back("upper after " + std::to_string(Logged("Plain.Show")) + " show");
  });
  testing_support::HookLog().clear();
  upper->OnPopupClose();
  EXPECT_EQ(ran, std::vector<std::string>{"upper after 1 show"});
}

// Clearing the whole stack is not a series of normal closes: hidden and visible copies are parked
// within the call, and no hook, sound or close event runs.
TEST_F(PopupStack, DeleteAllPopupParksHiddenPopupsAtOnceWithoutSoundsOrHooks) {
  Popup* hidden = manager->Open(E_Popup::popSetting, nullptr);
  Popup* top = manager->Open(E_Popup::popSelect, nullptr);
  Settle();
  ASSERT_FALSE(hidden->sceneObject().activeSelf());
  // The layers are collected first because DeleteAllPopup empties the list they are reached
  // through.
  std::vector<engine::SceneObject*> layers{&LayerAt(*manager, 0)->sceneObject(),
                                           &LayerAt(*manager, 1)->sceneObject()};
  testing_support::HookLog().clear();
  audio->ClearStartRecord();
  bool closeEventRan = false;
  top->closeEvent = [&] { closeEventRan = true; };

  manager->DeleteAllPopup();

  EXPECT_TRUE(manager->openedPopupList.empty());
  EXPECT_TRUE(manager->backBlockingList.empty());
  for (engine::SceneObject* copy :
       {&hidden->sceneObject(), &top->sceneObject(), layers[0], layers[1]}) {
    EXPECT_TRUE(IsParked(*copy)) << copy->name;
  }
  // Running on for a while would expose a hook or sound that was only postponed.
  Settle();
  EXPECT_TRUE(testing_support::HookLog().empty());
  EXPECT_TRUE(audio->startRecord().empty());
  EXPECT_FALSE(closeEventRan);
}

TEST_F(PopupStack, DeleteAllPopupStopsTheAnimationsOfWhatItParks) {
  Popup* popup = manager->Open(E_Popup::popSelect, nullptr);
  BackBlocking* layer = LayerAt(*manager, 0);
  Step(2);  // the scale and the backdrop fade are under way
  testing_support::HookLog().clear();

  manager->DeleteAllPopup();
  // Both values are read after the stack is cleared and compared exactly later, so even one
  // further animation step on a parked copy would show.
  const float scale = popup->transform().localScale().x;
  const float alpha = layer->image->color.a;
  Settle();

  EXPECT_TRUE(testing_support::HookLog().empty());  // no animation end on a parked copy
  EXPECT_EQ(popup->transform().localScale().x, scale);
  EXPECT_EQ(layer->image->color.a, alpha);
}

TEST_F(PopupStack, AClosedCopyIsReusedWithOnlyItsTypeAndCloseEventReset) {
  bool firstRan = false;
  Popup* first = manager->Open(E_Popup::popSelect, [&] { firstRan = true; });
  manager->Close();
  // A copy is parked only when its close animation ends, so the second Open can take it back only
  // after this wait.
  Settle();
  Popup* again = manager->Open(E_Popup::popSelect, nullptr);
  EXPECT_EQ(again, first);
  // The second Open passed no event. If the copy still held the first one, this close would run it
  // and set firstRan.
  again->OnPopupClose();
  EXPECT_FALSE(firstRan);
}

TEST_F(PopupStack, DefaultSoundsArePopupOpenAndPopupClose) {
  Popup* popup = manager->Open(E_Popup::popSelect, nullptr);
  EXPECT_EQ(popup->openSound, E_SFX::popup_open);
  EXPECT_EQ(popup->closeSound, E_SFX::popup_close);
  // The open sound is already recorded when Open returns, with no frame in between.
  EXPECT_EQ(Plays("popup_open"), 1);
  Step();
  manager->Close();
  Step();
  EXPECT_EQ(Plays("popup_close"), 1);
}

TEST_F(PopupStack, ButtonPopupOpenOpensItsKindWithNoCloseAction) {
  engine::SceneObject* object = UiObject("Open", nullptr);
  // The object stays inactive until the button is there and the popup kind is set.
  object->SetActive(false);
  object->AddComponent<engine::Button>();
  object->AddComponent<ButtonPopupOpen>()->popupType = E_Popup::popSetting;
  object->SetActive(true);

  object->GetComponent<engine::Button>()->onClick.Invoke();

  ASSERT_EQ(manager->GetCurrentPopupType(), E_Popup::popSetting);
  // The popup opened by the button holds an empty close event, so closing it calls nothing back.
  EXPECT_FALSE(manager->GetCurrentPopup()->closeEvent);
}

// Popups are centred and 400 x 300, so a tap at (20, 20) lands on the backdrop only.
struct BackdropCase {
  const char* name;
  // Whether a tap on the backdrop may close the popup; it has no effect when the tap passes
  // through.
  bool useBackBlockClose;
  // When false, the backdrop does not take the tap, which then reaches what lies behind.
  bool rayCastTarget;
  bool closes;
  // Clicks expected to arrive behind the backdrop from the single tap.
  int behindClicks;
};
// GoogleTest finds this by argument lookup when it prints a parameter, so it must stay in the
// namespace of BackdropCase.
void PrintTo(const BackdropCase& c, std::ostream* os) {
  *os << c.name;
}

class BackdropTaps : public PopupTest, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(BackdropTaps, ActOnTheTopPopupOnlyWhenItAllows) {
  const BackdropCase& c = GetParam();
  // The flags are set on the template before the first Open, so the copy made from it carries
  // them.
  engine::SceneObject* plain = Template("Plain");
  plain->GetComponent<Popup>()->useBackBlockClose = c.useBackBlockClose;
  plain->GetComponent<Popup>()->useBackBlockRayCastTarget = c.rayCastTarget;
  manager->Open(E_Popup::popSelect, nullptr);
  Settle();

  engine().input().PushTap({20.f, 20.f});
  Step();

  EXPECT_EQ(manager->openedPopupList.empty(), c.closes);
  EXPECT_EQ(behindClicks, c.behindClicks);
}

// In "CloseNotAllowed" the backdrop still swallows the tap: nothing closes and nothing behind is
// clicked. In "PassesThrough" closing is allowed, yet the popup stays because the tap never hits
// the backdrop.
INSTANTIATE_TEST_SUITE_P(Popup, BackdropTaps,
                         ::testing::Values(BackdropCase{"Closes", true, true, true, 0},
                                           BackdropCase{"CloseNotAllowed", false, true, false, 0},
                                           BackdropCase{"PassesThrough", true, false, false, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(BackdropTap, APopupKeepsItsTemplateRectAndATapOnItDoesNotCloseIt) {
  Popup* popup = manager->Open(E_Popup::popSelect, nullptr);
  Settle();
  const auto corners = static_cast<engine::RectTransform&>(popup->transform()).GetWorldCorners();
  // Opposite corners: 560 - 160 = 400 wide and 790 - 490 = 300 high, centred on (360, 640), the
  // point tapped below.
  EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(160.f, 490.f));
  EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(560.f, 790.f));

  engine().input().PushTap({360.f, 640.f});
  Step();
  EXPECT_EQ(manager->openedPopupList.size(), 1u);
  EXPECT_EQ(behindClicks, 0);
}

TEST_F(PopupAnimation, OpenGrowsFromZeroWithOvershootInRealTimeAndCloseParksAtTheEnd) {
  // With game time stopped, the animation can only advance on real time.
  engine().time().timeScale = 0.f;
  Popup* popup = manager->Open(E_Popup::popSelect, nullptr);
  EXPECT_EQ(popup->transform().localScale(), glm::vec3(0.f));
  float largest = 0.f;
  // The scale animation takes 12 frames. Eleven of them must pass the final scale of 1 without
  // ending, and the twelfth settles on 1 and runs OpenEnd.
  for (int frame = 0; frame < 11; ++frame) {
    Step();
    largest = std::max(largest, popup->transform().localScale().x);
  }
  EXPECT_GT(largest, 1.f);
  EXPECT_EQ(Logged("Plain.OpenEnd"), 0);
  Step();
  EXPECT_EQ(Logged("Plain.OpenEnd"), 1);
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.f);

  manager->Close();
  // Closing takes the same 12 frames, and the copy is parked in the last one, still at scale 0.
  Step(11);
  EXPECT_FALSE(IsParked(popup->sceneObject()));
  Step();
  EXPECT_TRUE(IsParked(popup->sceneObject()));
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.f);
}

TEST_F(PopupAnimation, WithoutTweeningOpenAndCloseHappenAtOnceAndKeepTheTemplateScale) {
  engine::SceneObject* plain = Template("Plain");
  // 0.9 differs from both 0 and 1, the ends of the scale animation, so a write by the animation
  // would show.
  plain->transform().SetLocalScale(glm::vec3(0.9f));
  plain->GetComponent<Popup>()->isOpenTweening = false;
  plain->GetComponent<Popup>()->isCloseTweening = false;

  Popup* popup = manager->Open(E_Popup::popSelect, nullptr);
  // No frame is stepped here, so all four hooks must have run before Open returned.
  EXPECT_EQ(
      testing_support::HookLog(),
      (std::vector<std::string>{"Plain.Open", "Plain.Show", "Plain.OpenStart", "Plain.OpenEnd"}));
  EXPECT_EQ(popup->transform().localScale(), glm::vec3(0.9f));

  manager->Close();
  EXPECT_TRUE(IsParked(popup->sceneObject()));
  EXPECT_EQ(Logged("Plain.CloseEnd"), 1);
}

TEST_F(PopupAnimation, BackdropFadesInAndOutOverThreeTenthsOfARealSecond) {
  engine().time().timeScale = 0.f;
  Popup* popup = manager->Open(E_Popup::popSelect, nullptr);
  BackBlocking* layer = LayerAt(*manager, 0);
  EXPECT_FLOAT_EQ(layer->image->color.a, 0.f);
  // The fade takes 18 frames, so 9 is halfway: above zero but below the full alpha of the popup's
  // backdrop colour.
  Step(9);
  EXPECT_GT(layer->image->color.a, 0.f);
  EXPECT_LT(layer->image->color.a, popup->colorBackBlock.a);
  Step(9);
  EXPECT_FLOAT_EQ(layer->image->color.a, popup->colorBackBlock.a);

  manager->Close();
  // The layer fades out over 18 frames as well and is parked in the last, six frames after the
  // popup's own 12-frame close would end.
  Step(17);
  EXPECT_FALSE(IsParked(layer->sceneObject()));
  Step();
  EXPECT_TRUE(IsParked(layer->sceneObject()));
}

struct AskCase {
  const char* name;
  bool closeWhenYes;
  bool withAction;
  // Whether the popup is expected on the stack after SelectYes, and also while the action runs.
  bool stillOpen;
  int actionRuns;
};
void PrintTo(const AskCase& c, std::ostream* os) {
  *os << c.name;
}

class PopupAskSelectYes : public PopupTest, public ::testing::WithParamInterface<AskCase> {};

// SelectYes closes first and runs the action second, so an action can open another popup on a
// stack the question has already left.
TEST_P(PopupAskSelectYes, ClosesWhenItsFlagSaysSoThenRunsTheAction) {
  const AskCase& c = GetParam();
  auto* ask = static_cast<PopupAsk*>(manager->Open(E_Popup::PopupAsk, nullptr));
  int runs = 0;
  bool openWhileAction = false;
  std::function<void()> yes;
  // Without an action, yes stays an empty function, which SelectYes must not call.
  if (c.withAction)
    yes = [&] {
      ++runs;
      openWhileAction = !manager->openedPopupList.empty();
    };
  ask->SetAskSetting("Quit?", c.closeWhenYes, true, yes, nullptr);
  EXPECT_EQ(ask->textDesc->text, "Quit?");

  ask->SelectYes();

  EXPECT_EQ(!manager->openedPopupList.empty(), c.stillOpen);
  EXPECT_EQ(runs, c.actionRuns);
  // If the action never ran, openWhileAction is still false, while "NothingToDo" expects an open
  // popup, so comparing them would fail for no reason.
  if (c.actionRuns > 0) {
    EXPECT_EQ(openWhileAction, c.stillOpen);
  }
}

INSTANTIATE_TEST_SUITE_P(Popup, PopupAskSelectYes,
                         ::testing::Values(AskCase{"Closes", true, true, false, 1},
                                           AskCase{"StaysOpen", false, true, true, 1},
                                           AskCase{"NothingToDo", false, false, true, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace popup_test
