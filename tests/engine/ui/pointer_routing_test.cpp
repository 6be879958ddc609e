/*
 * Checks which object a pointer event reaches: how hits are ordered across and within canvases,
 * what takes an object out of the running, and how an event climbs from the object hit to one that
 * handles it. Targets made by the fixture append to one shared log, so tests compare that log, or
 * the hits of a ray cast, with what they expect. Several tests change the scene between two ray
 * casts without running a frame, because a cast must see the current state even though its
 * gathered data is kept.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/pointer_log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui_test::PointerLog;

class PointerRouting : public ui_test::UiTest {
 protected:
  // An image that logs its pointer events, centred `center` away from the screen centre.
  PointerLog* Target(const std::string& name, engine::SceneObject* parent,
                     glm::vec2 center = {0, 0}, glm::vec2 size = {100, 100}) {
    // The image makes the object hittable and the log component makes it a handler. Tests that
    // need a hit without a handler use MakeImage alone.
    engine::Image* image = MakeImage(name, parent, center, size);
    auto* handler = image->sceneObject().AddComponent<PointerLog>();
    handler->log = &log;
    return handler;
  }
  // Keeps only the click lines, in order, for tests where presses and releases do not matter. The
  // dot in the suffix ties the match to the event part of the line.
  std::vector<std::string> Clicks() const {
    std::vector<std::string> clicks;
    for (const std::string& entry : log) {
      if (entry.ends_with(".click")) clicks.push_back(entry);
    }
    return clicks;
  }
  std::vector<std::string> log;
};

TEST_F(PointerRouting, HigherSortingOrderThenLaterHierarchyIsOnTop) {
  engine::SceneObject* front = MakeCanvas("front", 1);
  engine::SceneObject* back = MakeCanvas("back", 0);
  Target("frontImage", front);
  Target("backImage", back);
  // Shares sorting order 0 with "back", so the tie is settled by its later place in the hierarchy.
  // The front canvas was made first, which shows that sorting order counts before hierarchy.
  engine::SceneObject* laterBack = MakeCanvas("laterBack", 0);
  Target("laterBackImage", laterBack);
  Step();

  const auto hits = ui.RaycastAll(FromCenter({0, 0}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object->name, "frontImage");
  EXPECT_EQ(hits[1].object->name, "laterBackImage");
  EXPECT_EQ(hits[2].object->name, "backImage");

  Tap(FromCenter({0, 0}));
  EXPECT_THAT(Clicks(), ElementsAre("frontImage.click"));
}

TEST_F(PointerRouting, WithinACanvasChildrenAndLaterSiblingsAreOnTop) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  PointerLog* parent = Target("parent", canvas);
  Target("first", &parent->sceneObject());
  Target("second", &parent->sceneObject());
  Step();
  const auto hits = ui.RaycastAll(FromCenter({0, 0}));
  ASSERT_EQ(hits.size(), 3u);
  // Hits run from the topmost down, the reverse of drawing order: the parent is drawn first and so
  // is hit last.
  EXPECT_EQ(hits[0].object->name, "second");
  EXPECT_EQ(hits[1].object->name, "first");
  EXPECT_EQ(hits[2].object->name, "parent");
}

TEST_F(PointerRouting, NestedCanvasWithOverrideSortingSortsOnItsOwnOrder) {
  engine::SceneObject* low = MakeCanvas("low", 0);
  engine::SceneObject* nested = MakeFullRect("nested", low);
  auto* nestedCanvas = nested->AddComponent<engine::Canvas>();
  nested->AddComponent<engine::GraphicRaycaster>();
  Target("nestedImage", nested);
  engine::SceneObject* middle = MakeCanvas("middle", 1);
  Target("middleImage", middle);
  Step();
  EXPECT_EQ(ui.RaycastAll(FromCenter({0, 0}))[0].object->name, "middleImage");

  // Until now the nested canvas was sorted with its root at 0, under the middle one at 1. With its
  // own order of 2 it rises above both, and the next cast sees that without a Step.
  nestedCanvas->overrideSorting = true;
  nestedCanvas->sortingOrder = 2;
  EXPECT_EQ(ui.RaycastAll(FromCenter({0, 0}))[0].object->name, "nestedImage");
}

// What stops the top canvas from taking a tap, and whether the tap then reaches the canvas
// below.
TEST_F(PointerRouting, RaycasterAndCanvasGroupDecideWhetherTheTopIsHit) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the set-up lambdas capture nothing; what they
    // need comes in as arguments.
    void (*setUpTop)(engine::SceneObject& canvas, engine::SceneObject& image);
    const char* expectedClick;
  };
  const Case cases[] = {
      {"nothing changed", [](engine::SceneObject&, engine::SceneObject&) {}, "topImage.click"},
      {"raycaster disabled",
       [](engine::SceneObject& canvas, engine::SceneObject&) {
         canvas.GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
       },
       "bottomImage.click"},
      {"group lets rays through",
       [](engine::SceneObject& canvas, engine::SceneObject&) {
         canvas.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
       },
       "bottomImage.click"},
      {"disabled group counts as none",
       [](engine::SceneObject& canvas, engine::SceneObject&) {
         auto* group = canvas.AddComponent<engine::CanvasGroup>();
         group->blocksRaycasts = false;
         group->SetEnabled(false);
       },
       "topImage.click"},
      {"image not a ray-cast target",
       [](engine::SceneObject&, engine::SceneObject& image) {
         image.GetComponent<engine::Image>()->raycastTarget = false;
       },
       "bottomImage.click"},
      {"invisible group still blocks",
       [](engine::SceneObject& canvas, engine::SceneObject&) {
         // Alpha affects drawing but not hits: a group at 0 has its images left out of the draw
         // list, yet still takes the tap.
         canvas.AddComponent<engine::CanvasGroup>()->alpha = 0.f;
       },
       "topImage.click"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* bottom = MakeCanvas("bottom", 0);
    Target("bottomImage", bottom);
    engine::SceneObject* top = MakeCanvas("top", 1);
    PointerLog* topImage = Target("topImage", top);
    c.setUpTop(*top, topImage->sceneObject());
    log.clear();
    Tap(FromCenter({0, 0}));
    EXPECT_THAT(Clicks(), ElementsAre(c.expectedClick));
    // Both canvases go and a frame runs before the next case; a top image left over from this one
    // could take the next tap.
    engine::Destroy(bottom);
    engine::Destroy(top);
    Step();
  }
}

// A ray cast keeps what it gathered while nothing it read changed; each change below, made
// between two casts with no frame between them, must still show in the second.
TEST_F(PointerRouting, AKeptGatherFollowsEveryChangeToWhatItRead) {
  struct Scene {
    engine::SceneObject* holder;  // a plain object the top canvas stands under
    engine::SceneObject* top;
    engine::CanvasGroup* group;
    engine::SceneObject* image;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    const char* expectedTop;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](Scene&) {}, "topImage"},
      {"image no longer a ray-cast target",
       [](Scene& s) { s.image->GetComponent<engine::Image>()->raycastTarget = false; },
       "bottomImage"},
      {"group lets rays through", [](Scene& s) { s.group->blocksRaycasts = false; }, "bottomImage"},
      {"image disabled",
       [](Scene& s) { s.image->GetComponent<engine::Image>()->SetEnabled(false); }, "bottomImage"},
      {"image moved away",
       [](Scene& s) {
         // The image is 100 wide, so at 300 it spans 250 to 350 and no longer covers the centre
         // that is cast at.
         Rect(s.image).SetAnchoredPosition({300.f, 0.f});
       },
       "bottomImage"},
      {"image shrunk to nothing where it stands",
       [](Scene& s) {
         // The position stays the same, so only the change of size can tell the kept data that it
         // is out of date.
         Rect(s.image).SetSizeDelta({0.f, 0.f});
       },
       "bottomImage"},
      {"the object above the canvas moved",
       [](Scene& s) {
         // Nothing on the canvas or its image is touched here; the change has to be noticed
         // through the parent chain.
         s.holder->transform().SetLocalPosition({2000.f, 0.f, 0.f});
       },
       "bottomImage"},
      {"top canvas sorted below",
       [](Scene& s) { s.top->GetComponent<engine::Canvas>()->sortingOrder = -1; }, "bottomImage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* bottom = MakeCanvas("bottom", 0);
    Target("bottomImage", bottom);
    Scene s;
    s.holder = scene().CreateObject("holder");
    s.top = MakeCanvas("top", 1);
    s.top->transform().SetParent(&s.holder->transform(), false);
    s.group = s.top->AddComponent<engine::CanvasGroup>();
    s.image = &Target("topImage", s.top)->sceneObject();
    Step();
    // This cast fills the data that is kept. Without it the cast after the change would gather
    // afresh and prove nothing.
    ASSERT_FALSE(ui.RaycastAll(FromCenter({0, 0})).empty());
    c.change(s);
    // No Step may come between the change and this cast, or a frame could hide data that was kept
    // too long.
    const auto hits = ui.RaycastAll(FromCenter({0, 0}));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].object->name, c.expectedTop);
    engine::Destroy(bottom);
    // The top canvas stands under the holder and goes with it.
    engine::Destroy(s.holder);
    Step();
  }
}

// The draw side of a kept gather: a group's alpha is read again, not kept.
TEST_F(PointerRouting, AKeptGatherDrawsAGroupsNewAlpha) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  auto* group = canvas->AddComponent<engine::CanvasGroup>();
  MakeImage("image", canvas);
  Step();
  auto drawnAlpha = [this] {
    engine::DrawList list;
    ui.CollectOverlay(list);
    // -1 can't be a real alpha, so an empty list fails the comparison instead of being read from.
    return list.items.empty() ? -1.f : list.items.front().color.a;
  };
  EXPECT_FLOAT_EQ(drawnAlpha(), 1.f);
  group->alpha = 0.25f;
  EXPECT_FLOAT_EQ(drawnAlpha(), 0.25f);
}

TEST_F(PointerRouting, FullScreenBlockerSwallowsTapsUntilItGoes) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  Target("button", canvas);
  // As a later sibling the blocker lies over the button. It has an image but no handler, so it
  // takes the tap and no line is logged.
  engine::Image* blocker = MakeFullRect("blocker", canvas)->AddComponent<engine::Image>();
  Step();

  Tap(FromCenter({0, 0}));
  EXPECT_THAT(log, IsEmpty());
  // On the 720x1280 screen this is (660, 1140): still inside, over the blocker, but far from the
  // 100x100 button. Once the blocker is off, nothing is left under the pointer.
  engine().input().PushPointerMove(FromCenter({300, 500}));
  Step();
  EXPECT_TRUE(ui.IsPointerOverUi());

  blocker->sceneObject().SetActive(false);
  EXPECT_FALSE(ui.IsPointerOverUi());
  Tap(FromCenter({0, 0}));
  EXPECT_THAT(Clicks(), ElementsAre("button.click"));
}

TEST_F(PointerRouting, EventsGoToTheNearestHandlingAncestor) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  PointerLog* panel = Target("panel", canvas, {0, 0}, {400, 400});
  // Lies over the panel's centre and has no handler of its own, so a tap there is hit on the icon
  // but handled by the panel.
  MakeImage("icon", &panel->sceneObject());
  PointerLog* badge = Target("badge", &panel->sceneObject(), {100, 100}, {50, 50});
  Step();

  Tap(FromCenter({0, 0}));
  EXPECT_THAT(log, ElementsAre("panel.down", "panel.up", "panel.click"));
  log.clear();
  Tap(FromCenter({100, 100}));
  EXPECT_THAT(log, ElementsAre("badge.down", "badge.up", "badge.click"));

  // A disabled handler does not handle: the event goes on up.
  badge->SetEnabled(false);
  log.clear();
  Tap(FromCenter({100, 100}));
  // Only the badge's handler is off; its image is still hit, and the search for a handler goes on
  // from there to the panel.
  EXPECT_THAT(Clicks(), ElementsAre("panel.click"));
}

TEST_F(PointerRouting, ClickNeedsPressAndReleaseOnOneTargetWithoutDrag) {
  struct Case {
    const char* name;
    // A move of (4, 4) is about 5.7 pixels from the press and still counts as a click. One of (20,
    // 0) starts a drag, and coming back to the centre does not turn it into a click again.
    std::vector<glm::vec2> moves;  // frame by frame while held, from the press at the centre
    glm::vec2 release;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"still", {}, {0, 0}, {"a.down", "a.up", "a.click"}},
      {"wobble under the threshold", {{3, 0}, {4, 4}}, {4, 4}, {"a.down", "a.up", "a.click"}},
      {"drag past the threshold and back",
       {{20, 0}, {0, 0}},
       {0, 0},
       {"a.down", "a.beginDrag", "a.drag", "a.drag", "a.up", "a.endDrag"}},
      {"release on the neighbour", {}, {9, 0}, {"a.down", "a.up"}},
      {"release over nothing", {}, {0, 8}, {"a.down", "a.up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* canvas = MakeCanvas("canvas");
    // 10x10 targets side by side: 'a' spans -5..5 around the centre, 'b' 6..16 to its right.
    // Every release point is under the drag threshold (10 pixels) from the press.
    Target("a", canvas, {0, 0}, {10, 10});
    Target("b", canvas, {11, 0}, {10, 10});
    Step();
    log.clear();
    engine().input().PushPointerDown(FromCenter({0, 0}));
    Step();
    // A frame per move gives each its own event: the first past the threshold brings beginDrag and
    // a drag, and the next one another drag.
    for (const glm::vec2 move : c.moves) {
      engine().input().PushPointerMove(FromCenter(move));
      Step();
    }
    engine().input().PushPointerUp(FromCenter(c.release));
    Step();
    // The whole log is compared, so order counts too: on release, "up" comes before "endDrag".
    EXPECT_EQ(log, c.expected);
    engine::Destroy(canvas);
    Step();
  }
}

TEST_F(PointerRouting, AHandlerThatThrowsIsLoggedAndTheFrameGoesOn) {
  engine::SceneObject* canvas = MakeCanvas("canvas");
  PointerLog* target = Target("target", canvas);
  target->onClick = [] { throw std::runtime_error("broken listener"); };
  Step();
  engine::ScopedLogCapture capture;
  Tap(FromCenter({0, 0}));
  // Checked before the second tap, which throws and is logged again.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
  EXPECT_THAT(capture.Text(), ::testing::HasSubstr("broken listener"));
  Tap(FromCenter({0, 0}));
  // Two clicks show that the exception did not stop later events from reaching the same handler.
  EXPECT_EQ(Clicks().size(), 2u);
}

}  // namespace
