// The empty bar's caption follows every change of the icons under its row after quiet frames.
#include "game/items/empty_bar_caption.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/register_types.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

class EmptyBarCaptionTest : public ui_test::UiTest {
 protected:
  EmptyBarCaptionTest() {
    RegisterGameTypes();
    engine::SceneObject* canvas = MakeCanvas("Canvas");
    bar = MakeRect("Bar", canvas, {0.f, 0.f}, {600.f, 80.f});
    row = MakeRect("Row", bar, {0.f, 0.f}, {600.f, 80.f});
    otherRow = MakeRect("Other row", bar, {0.f, 0.f}, {600.f, 80.f});
    caption = MakeRect("Caption", bar, {0.f, 0.f}, {300.f, 40.f});
    otherCaption = MakeRect("Other caption", bar, {0.f, 0.f}, {300.f, 40.f});
    watcher = bar->AddComponent<EmptyBarCaption>();
    watcher->row = &row->transform();
    watcher->caption = caption;
  }

  engine::SceneObject* bar = nullptr;
  engine::SceneObject* row = nullptr;
  engine::SceneObject* otherRow = nullptr;
  engine::SceneObject* caption = nullptr;
  engine::SceneObject* otherCaption = nullptr;
  EmptyBarCaption* watcher = nullptr;
};

// Each change comes after quiet frames in which the caption's answer was kept; the caption
// shown is the one a fresh look at the row gives.
TEST_F(EmptyBarCaptionTest, TheCaptionFollowsEveryChangeAfterQuietFrames) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool shown;  // the caption the watcher holds
  };
  engine::SceneObject* icon = nullptr;
  const std::vector<Case> cases = {
      {"an icon added",
       [&] {
         icon = MakeRect("Icon", row, {0.f, 0.f}, {60.f, 60.f});
       },
       false},
      {"the icon hidden", [&] { icon->SetActive(false); }, true},
      {"the icon shown", [&] { icon->SetActive(true); }, false},
      {"the caption shown by other code", [&] { caption->SetActive(true); }, false},
      {"the icon moved to another row",
       [&] { icon->transform().SetParent(&otherRow->transform()); }, true},
      {"the row set to the other row", [&] { watcher->row = &otherRow->transform(); }, false},
      {"the caption set to the other one", [&] { watcher->caption = otherCaption; }, false},
      {"the icon destroyed", [&] { engine().Destroy(icon); }, true},
  };
  Step(3);
  EXPECT_TRUE(caption->activeSelf()) << "an empty row shows it";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(3);
    c.change();
    Step(2);
    EXPECT_EQ(watcher->caption->activeSelf(), c.shown);
  }
}

}  // namespace
