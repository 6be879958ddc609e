/*
 * Drives buttons and toggles inside a running engine: input is pushed, frames are stepped, and the
 * tests then read click counts, notices, states and tints. Each fixture builds its widget in the
 * constructor and steps once, so a test body starts from a widget that has already been through a
 * frame. The table tests run their cases on shared objects, so they either undo each case before
 * the next or rely on the state the last one left. LateSwitch supplies the one change that has to
 * happen inside a frame's late hooks.
 */
#include <functional>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "engine/data/field_table.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_test {

// Clears a selectable's flag from its late hook, once, when given one.
class LateSwitch : public engine::Behaviour {
  ENGINE_TYPE(LateSwitch)

 public:
  // Not owned. Null means idle; a test sets it to ask for one switch in the next late hook.
  engine::Selectable* target = nullptr;

 protected:
  void OnLateFrame() override {
    if (!target) return;
    target->SetInteractable(false);
    // Forgetting the target makes this a single shot. If it stayed set, the flag would be cleared
    // again in the frame after a test sets it back to true.
    target = nullptr;
  }
};

ENGINE_DEFINE_TYPE(LateSwitch, engine::Behaviour) {}

}  // namespace ui_test

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A 100 x 100 button at the screen's centre, under a full-size panel on a canvas. The three levels
// let a test put a canvas group on the button itself, on the panel or on the canvas.
class ButtonTest : public ui_test::UiTest {
 protected:
  ButtonTest() {
    canvas = MakeCanvas("canvas");
    panel = MakeFullRect("panel", canvas);
    engine::Image* image = MakeImage("button", panel);
    button = image->sceneObject().AddComponent<engine::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    // TintShowsTheVisualState reads the normal tint before any step of its own, so this frame has
    // to have run.
    Step();
  }
  engine::SceneObject* canvas;
  engine::SceneObject* panel;
  engine::Button* button;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickCallsListenersWhileInteractable) {
  Tap(FromCenter({0, 0}));
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Tap(FromCenter({0, 0}));
  // Still the count from the first tap: the second one reached no listener.
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(true);
  // The button's own flag is true again here, so the closed group on the panel is what stops the
  // next tap.
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  Tap(FromCenter({0, 0}));
  EXPECT_EQ(clicks, 1);

  // A group that ignores its parents makes the button interactable again.
  button->sceneObject().AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
  Tap(FromCenter({0, 0}));
  EXPECT_EQ(clicks, 2);

  button->onClick.RemoveAllListeners();
  Tap(FromCenter({0, 0}));
  EXPECT_EQ(clicks, 2);
}

// The groups above a button are kept between frames; every later change to them still counts.
TEST_F(ButtonTest, InteractableFollowsChangesToTheGroupsAbove) {
  struct Case {
    const char* name;
    // Runs after a first late frame read the groups; `group` is on the pressed button's parent.
    std::function<void(engine::Button& pressed, engine::CanvasGroup& group)> change;
    bool interactable;
  };
  // The step makes the button take in the closed group before a case goes on. Without it the
  // button would still hold the open answer, and a case that expects it to be open again would
  // pass without noticing anything.
  auto closeThenStep = [this](engine::CanvasGroup& group) {
    group.SetInteractable(false);
    Step();
  };
  const std::vector<Case> cases = {
      {"the group's flag cleared", [](auto&, auto& group) { group.SetInteractable(false); }, false},
      {"a closed group disabled",
       [&](auto&, auto& group) {
         closeThenStep(group);
         group.SetEnabled(false);
       },
       true},
      {"a closed group destroyed",
       [&](auto&, auto& group) {
         closeThenStep(group);
         engine::Destroy(&group);
       },
       true},
      {"a closed group added above",
       [this](auto&, auto&) {
         // The canvas is above the panel and the holder, so this group is two levels above the one
         // the case was given.
         canvas->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
       },
       false},
      {"moved under a closed group",
       [&](auto& pressed, auto& group) {
         engine::Transform* parent = pressed.transform().parent();
         // The button is outside the group while the group closes and a frame passes, so moving
         // back is the change that has to make it look at the groups above it again.
         pressed.transform().SetParent(&canvas->transform(), false);
         closeThenStep(group);
         pressed.transform().SetParent(parent, false);
       },
       false},
      {"its own group starts ignoring a closed one",
       [&](auto& pressed, auto& group) {
         // The template keyword is needed because the type of `pressed` is deduced in a generic
         // lambda.
         auto* own = pressed.sceneObject().template AddComponent<engine::CanvasGroup>();
         closeThenStep(group);
         own->SetIgnoreParentGroups(true);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own holder, group and button, so nothing a case does to them reaches the
    // next one.
    engine::SceneObject* holder = MakeFullRect(c.name, panel);
    auto* group = holder->AddComponent<engine::CanvasGroup>();
    auto* pressed = MakeImage("button", holder)->sceneObject().AddComponent<engine::Button>();
    Step();
    // Each case has to start open, or a case that expects a closed button could pass with its
    // change ignored.
    ASSERT_TRUE(pressed->IsInteractable());
    c.change(*pressed, *group);
    Step();
    EXPECT_EQ(pressed->IsInteractable(), c.interactable);
    // The visual state has to agree with the flag in both directions: Disabled when the button is
    // not interactable, and some other state when it is.
    EXPECT_EQ(pressed->currentState() == engine::Selectable::State::Disabled, !c.interactable);
    engine::Destroy(holder);
    Step();
    // One case leaves a closed group on the shared canvas. Left there, it would make the starting
    // check of every later case fail.
    for (auto& component : canvas->components()) {
      if (auto* added = dynamic_cast<engine::CanvasGroup*>(component.get())) engine::Destroy(added);
    }
    Step();
  }
}

// The first tap runs all three listeners, though the second of them empties the list, so `clicks`
// and `later` both become 1. The second tap finds no listeners and both stay at 1.
TEST_F(ButtonTest, ListenerMayRemoveListenersWhileBeingCalled) {
  int later = 0;
  button->onClick.AddListener([this] { button->onClick.RemoveAllListeners(); });
  button->onClick.AddListener([&] { ++later; });
  Tap(FromCenter({0, 0}));
  Tap(FromCenter({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(later, 1);
}

TEST_F(ButtonTest, TintShowsTheVisualState) {
  const engine::Graphic& graphic = *button->GetComponent<engine::Graphic>();
  EXPECT_EQ(graphic.stateTint, button->normalColor());

  engine().input().PushPointerDown(FromCenter({0, 0}));
  Step();
  EXPECT_EQ(button->currentState(), engine::Selectable::State::Pressed);
  EXPECT_EQ(graphic.stateTint, button->pressedColor());

  engine().input().PushPointerUp(FromCenter({0, 0}));
  Step();
  // The pointer was released but is still over the button, so the tint goes to highlighted and not
  // back to normal.
  EXPECT_EQ(graphic.stateTint, button->highlightedColor());

  // This is x = 660 on the screen, well outside the button, which spans 310 to 410.
  engine().input().PushPointerMove(FromCenter({300, 0}));
  Step();
  EXPECT_EQ(graphic.stateTint, button->normalColor());

  button->SetInteractable(false);
  Step();
  EXPECT_EQ(graphic.stateTint, button->disabledColor());
}

// The tint is written only when something it depends on changed; each such change still shows
// by the end of the next frame's late hooks, after frames in which nothing changed.
TEST_F(ButtonTest, TheTintFollowsEveryChangeAfterQuietFrames) {
  // Spans x = 550 to 570, clear of both the button and the place at x = 660 where the pointer is
  // parked between cases.
  engine::Image* other = MakeImage("other", panel, {200, 0}, {20, 20});
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  // Made after the button, so its late hook runs after the button's would.
  auto* lateSwitch = panel->AddComponent<ui_test::LateSwitch>();
  struct Case {
    const char* name;
    std::function<void()> change;
    // A function, so that the colour is read from the button after the change and the step, not
    // when the table is built.
    std::function<engine::Color()> expected;
    const engine::Graphic* tinted;
  };
  const engine::Graphic* own = button->GetComponent<engine::Graphic>();
  const engine::Color red{1.f, 0.f, 0.f, 1.f};
  const std::vector<Case> cases = {
      {"own flag cleared", [&] { button->SetInteractable(false); },
       [&] { return button->disabledColor(); }, own},
      {"a group closed", [&] { group->SetInteractable(false); },
       [&] { return button->disabledColor(); }, own},
      {"the closed group disabled",
       [&] {
         group->SetInteractable(false);
         // The frames in between let the disabled tint settle, so the case shows the way back from
         // it.
         Step(3);
         group->SetEnabled(false);
       },
       [&] { return button->normalColor(); }, own},
      {"the normal colour changed", [&] { button->SetNormalColor(red); }, [&] { return red; }, own},
      {"hovered",
       [&] {
         engine().input().PushPointerMove(FromCenter({0, 0}));
       },
       [&] { return button->highlightedColor(); }, own},
      {"another target", [&] { button->SetTargetGraphic(other); },
       [&] { return button->normalColor(); }, other},
      {"own flag cleared by a late hook in the same frame", [&] { lateSwitch->target = button; },
       [&] { return button->disabledColor(); }, own},
      {"own flag cleared after the button was off and on again",
       [&] {
         button->sceneObject().SetActive(false);
         Step(3);
         button->sceneObject().SetActive(true);
         Step(3);
         button->SetInteractable(false);
       },
       [&] { return button->disabledColor(); }, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Quiet frames first, so the tint can't be right merely because an earlier change was still
    // being worked off.
    Step(3);
    c.change();
    Step();
    EXPECT_EQ(c.tinted->stateTint, c.expected());
    // Back to the start: everything open, the pointer away, the button's own graphic.
    engine().input().PushPointerMove(FromCenter({300, 0}));
    button->SetInteractable(true);
    button->SetNormalColor(engine::Color{1.f, 1.f, 1.f, 1.f});
    // `own` points to const, but the graphic itself is not a const object, so casting that away is
    // allowed.
    button->SetTargetGraphic(const_cast<engine::Graphic*>(own));
    group->SetInteractable(true);
    group->SetEnabled(true);
    Step();
    // Confirms that the reset worked, so a failure in the next case is its own.
    EXPECT_EQ(own->stateTint, button->normalColor());
  }
}

// A toggle at the screen's centre with a small mark as its child. Every value the toggle reports
// is kept in order in `notified`.
class ToggleTest : public ui_test::UiTest {
 protected:
  ToggleTest() {
    engine::SceneObject* canvas = MakeCanvas("canvas");
    toggle = MakeImage("toggle", canvas)->sceneObject().AddComponent<engine::Toggle>();
    check = MakeImage("check", &toggle->sceneObject(), {0, 0}, {20, 20});
    // The mark lies over the toggle's centre, where the tests tap. Keeping it out of hit testing
    // lets the tap land on the toggle's own image.
    check->raycastTarget = false;
    toggle->graphic = check;
    toggle->onValueChanged.AddListener([this](bool value) { notified.push_back(value); });
    Step();
  }
  engine::Toggle* toggle;
  engine::Image* check;
  std::vector<bool> notified;
};

// A widget that has hooks of its own (the toggle shows its mark as it is enabled) is tinted as
// any selectable is, and again after it was switched off and on.
TEST_F(ToggleTest, ShowsItsStateAsAnySelectable) {
  const engine::Graphic& own = *toggle->targetGraphic();
  EXPECT_EQ(own.stateTint, toggle->normalColor());
  engine().input().PushPointerDown(FromCenter({0, 0}));
  Step();
  EXPECT_EQ(own.stateTint, toggle->pressedColor());
  engine().input().PushPointerUp(FromCenter({0, 0}));
  // No frame runs between the release and this line, so the toggle is switched off while it still
  // shows as pressed.
  toggle->sceneObject().SetActive(false);
  Step(2);
  toggle->sceneObject().SetActive(true);
  toggle->SetInteractable(false);
  Step();
  EXPECT_EQ(own.stateTint, toggle->disabledColor());
}

TEST_F(ToggleTest, NotifiesOnlyWhenTheValueChanges) {
  struct Action {
    const char* name;
    std::function<void()> act;
    bool expectedIsOn;
    std::vector<bool> expectedNotices;
  };
  // The steps run in order on one toggle, each starting from the value the last one left. The step
  // that makes the toggle not interactable comes last because nothing undoes it.
  const Action steps[] = {
      {"set on from code", [this] { toggle->SetIsOn(true); }, true, {true}},
      {"set on again", [this] { toggle->SetIsOn(true); }, true, {}},
      {"set off without notice", [this] { toggle->SetIsOnWithoutNotify(false); }, false, {}},
      {"click",
       [this] {
         Tap(FromCenter({0, 0}));
       },
       true,
       {true}},
      {"click again",
       [this] {
         Tap(FromCenter({0, 0}));
       },
       false,
       {false}},
      {"click while not interactable",
       [this] {
         toggle->SetInteractable(false);
         Tap(FromCenter({0, 0}));
       },
       false,
       {}},
  };
  for (const Action& step : steps) {
    SCOPED_TRACE(step.name);
    notified.clear();
    step.act();
    EXPECT_EQ(toggle->isOn(), step.expectedIsOn);
    // The mark has to follow the value even when no notice is sent, as in the silent switch to
    // off.
    EXPECT_EQ(check->enabled(), step.expectedIsOn);
    EXPECT_EQ(notified, step.expectedNotices);
  }
}

}  // namespace
