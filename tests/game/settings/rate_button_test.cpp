// The settings popup's "RATE THIS GAME" button in the committed game scene: where it sits and
// the review flow it starts (the local rating sheet, since no review backend is installed).
#include <gtest/gtest.h>

#include "engine/app/url_opener.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/settings/setting_popup.h"
#include "sdk/review/local_review.h"
#include "tests/game/game_world.h"

namespace game_test {
namespace {

// Both tests go through Open, which lets the popup settle before anything is measured or tapped,
// so that positions read from its children are the final ones.
class RateButton : public GameWorld {
 protected:
  SettingPopup* Open() {
    // Null when nothing opened or the popup is of another type, so the tests assert on the result
    // before using it.
    auto* popup = dynamic_cast<SettingPopup*>(popups->Open(E_Popup::popSetting, nullptr));
    Step(kSettleFrames);
    return popup;
  }
  static engine::SceneObject* Child(SettingPopup& popup, const char* path) {
    engine::Transform* found = popup.sceneObject().transform().Find(path);
    return found ? &found->sceneObject() : nullptr;
  }
  // Bottom and top of an object's rect in screen pixels.
  static glm::vec2 Span(const engine::SceneObject& object) {
    const auto corners =
        static_cast<const engine::RectTransform&>(object.transform()).GetWorldCorners();
    return {corners[0].y, corners[2].y};
  }
};

TEST_F(RateButton, SitsBetweenTheMusicSwitchAndDone) {
  SettingPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  engine::SceneObject* rate = Child(*popup, "Rate");
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(Child(*popup, "Rate/Label")->GetComponent<engine::Text>()->text, "RATE THIS GAME");
  const glm::vec2 button = Span(*rate);
  // A span's x is its bottom and y its top, so this says the button's top lies below the music
  // row's bottom: a button from 300 to 360 fits under a row that starts at 380.
  EXPECT_LT(button.y, Span(*Child(*popup, "BgmRow")).x);
  EXPECT_GT(button.x, Span(*Child(*popup, "Done")).y);
  EXPECT_GT(button.x, Span(*Child(*popup, "Panel")).x);
}

TEST_F(RateButton, ShowsTheRatingSheetOverThePopupAndOpensNoPage) {
  SettingPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  Tap(*Child(*popup, "Rate"));
  auto* review = engine().GetSystem<sdk::LocalReview>();
  ASSERT_NE(review, nullptr) << "the flow was requested";
  for (int frame = 0; frame < 120 && !review->sheet(); ++frame)
    Step();
  ASSERT_NE(review->sheet(), nullptr);

  Tap(review->sheet()->star(5)->sceneObject());
  // The sheet has to go away by itself after the star is tapped; the ratings are read once it has,
  // or after 120 frames.
  for (int frame = 0; frame < 120 && review->sheet(); ++frame)
    Step();
  // The whole list is compared, so a rating recorded twice fails as well as a wrong one.
  EXPECT_EQ(review->ratings(), std::vector<int>{5});
  EXPECT_EQ(popups->GetCurrentPopup(), popup) << "the popup beneath is untouched";
  const auto* recorder = dynamic_cast<engine::RecordingUrlOpener*>(&engine::UrlOpener::Get());
  // An empty list proves that no page was opened only if the recording opener is the one
  // installed.
  ASSERT_NE(recorder, nullptr);
  EXPECT_TRUE(recorder->opened().empty());
}

}  // namespace
}  // namespace game_test
