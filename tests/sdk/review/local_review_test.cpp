/*
 * Plays the review flow from request to ticket to launch against a local backend that puts up a
 * rating sheet. A test installs the backend with its settings, gets a ticket from RequestFlow,
 * hands it to LaunchFlow and steps frames until the operation is done. With a backend in place,
 * answers come in a later frame, and a launch that shows the sheet ends only after the sheet has
 * closed. The backend's ratings keep one entry per closed sheet: the stars chosen, or 0 when the
 * player declined.
 */
#include "sdk/review/local_review.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/settings.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/review/review_client.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using sdk::ReviewErrorCode;

class LocalReviewTest : public sdk_test::SdkTest {
 protected:
  sdk::LocalReview& Install(nlohmann::json settings) {
    review_ = &sdk::InstallLocalReview(engine(),
                                       sdk::LocalReviewSettings::From(engine::Settings(settings)));
    return *review_;
  }

  // Requests a flow and steps until it is answered (at most a second of frames).
  sdk::ReviewOperation GrantedRequest() {
    sdk::ReviewOperation request = client_.RequestFlow();
    for (int frame = 0; frame < 60 && !request.isDone(); ++frame)
      Step();
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.error(), ReviewErrorCode::NoError);
    return request;
  }

  // Is given no engine, so the same client goes on working after Restart has replaced the engine
  // and a new backend is installed.
  sdk::ReviewClient client_;
  sdk::LocalReview* review_ = nullptr;
};

TEST_F(LocalReviewTest, SettingsGiveFailuresAndLatencyWithDefaults) {
  // Empty settings: each key that is missing falls back to its default.
  const auto defaults = sdk::LocalReviewSettings::From(engine::Settings());
  EXPECT_FALSE(defaults.failRequest);
  EXPECT_FALSE(defaults.failLaunch);
  EXPECT_DOUBLE_EQ(defaults.latencySeconds, 0.5);
  const auto set = sdk::LocalReviewSettings::From(engine::Settings(nlohmann::json{
      {"review", {{"failRequest", true}, {"failLaunch", true}, {"latencySeconds", 0.25}}}}));
  EXPECT_TRUE(set.failRequest);
  EXPECT_TRUE(set.failLaunch);
  EXPECT_DOUBLE_EQ(set.latencySeconds, 0.25);
}

TEST_F(LocalReviewTest, RequestIsGrantedAfterTheLatencyInRealTime) {
  Install({{"review", {{"latencySeconds", 0.5}}}});
  sdk::ReviewOperation request = client_.RequestFlow();
  EXPECT_FALSE(request.isDone()) << "never answered inside the call";
  Step(29);  // 29/60 s
  EXPECT_FALSE(request.isDone());
  // 31 frames are about 0.517 s, past the latency of 0.5 s. Frame 30 falls right on the limit and
  // is not tested, so rounding cannot decide the result.
  Step(2);
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.error(), ReviewErrorCode::NoError);
  // A serial of 0 marks an operation without a granted ticket.
  EXPECT_NE(request.ticket().serial, 0);
}

TEST_F(LocalReviewTest, StarsFillAndTheLaunchEndsAfterTheSheetCloses) {
  sdk::LocalReview& review = Install({{"review", {{"latencySeconds", 0.0}}}});
  // Fills the screen beneath the sheet, so a tap that got through the sheet would show in
  // gameClicks.
  AddGameButton();
  const sdk::ReviewOperation request = GrantedRequest();
  sdk::ReviewOperation launch = client_.LaunchFlow(request.ticket());
  // The sheet is there as soon as LaunchFlow returns, before the next frame.
  sdk::RatingSheet* sheet = review.sheet();
  ASSERT_NE(sheet, nullptr);
  Step();
  EXPECT_FALSE(launch.isDone()) << "the sheet is still up";

  Tap(CenterOf(review.sheet()->star(4)->sceneObject()));
  EXPECT_EQ(sheet->chosenStars, 4);
  EXPECT_EQ(gameClicks, 0) << "the sheet takes the pointer from the game beneath";
  const auto starColor = [&](int stars) {
    return sheet->star(stars)->sceneObject().GetComponent<engine::Text>()->color;
  };
  // Stars count from 1: choosing 4 gives stars 1 to 4 the same colour and leaves star 5 with
  // another.
  EXPECT_EQ(starColor(4), starColor(1));
  EXPECT_NE(starColor(4), starColor(5));
  EXPECT_FALSE(launch.isDone());

  // The filled stars stay up for a moment, then the sheet goes and the launch ends a frame on.
  const int thanksFrames = static_cast<int>(sdk::RatingSheet::kThanksSeconds * 60.0);
  // The cast drops a part of a frame, and the 3 extra frames make up for it. The loop asks review
  // for the sheet each time instead of using the pointer taken earlier, which is not to be used
  // once the sheet has closed.
  for (int frame = 0; frame < thanksFrames + 3 && review.sheet(); ++frame)
    Step();
  EXPECT_EQ(review.sheet(), nullptr);
  Step();
  ASSERT_TRUE(launch.isDone());
  EXPECT_EQ(launch.error(), ReviewErrorCode::NoError);
  EXPECT_EQ(review.ratings(), std::vector<int>{4});
}

TEST_F(LocalReviewTest, NotNowClosesAtOnceAndStillEndsWithoutError) {
  sdk::LocalReview& review = Install({{"review", {{"latencySeconds", 0.0}}}});
  sdk::ReviewOperation launch = client_.LaunchFlow(GrantedRequest().ticket());
  ASSERT_NE(review.sheet(), nullptr);
  Tap(CenterOf(review.sheet()->notNow()->sceneObject()));
  // Tap has already stepped one frame; this second one lets the launch end after the sheet has
  // closed.
  Step();
  EXPECT_EQ(review.sheet(), nullptr);
  ASSERT_TRUE(launch.isDone());
  EXPECT_EQ(launch.error(), ReviewErrorCode::NoError);
  EXPECT_EQ(review.ratings(), std::vector<int>{0});
}

TEST_F(LocalReviewTest, ALaunchWhileTheSheetIsUpSharesIt) {
  sdk::LocalReview& review = Install({{"review", {{"latencySeconds", 0.0}}}});
  const sdk::ReviewOperation first = GrantedRequest();
  // A second grant leaves the first ticket valid: both are launched below.
  const sdk::ReviewOperation second = GrantedRequest();
  sdk::ReviewOperation firstLaunch = client_.LaunchFlow(first.ticket());
  sdk::RatingSheet* sheet = review.sheet();
  sdk::ReviewOperation secondLaunch = client_.LaunchFlow(second.ticket());
  EXPECT_EQ(review.sheet(), sheet) << "no second sheet";
  sheet->DeclineForNow();
  Step(2);
  EXPECT_TRUE(firstLaunch.isDone());
  EXPECT_TRUE(secondLaunch.isDone());
  // Two launches ended, but the one sheet they shared gives a single rating.
  EXPECT_EQ(review.ratings().size(), 1u);
}

TEST_F(LocalReviewTest, FailuresAsSetOrWithoutAGrantedTicketShowNoSheet) {
  struct Case {
    const char* name;
    nlohmann::json settings;
    bool launchWithUnknownTicket;
    ReviewErrorCode requestAnswer;
    ReviewErrorCode launchAnswer;
  };
  const Case cases[] = {
      {"request refused",
       {{"failRequest", true}},
       false,
       ReviewErrorCode::ErrorRequestingFlow,
       ReviewErrorCode::ErrorLaunchingFlow},
      {"launch failed",
       {{"failLaunch", true}},
       false,
       ReviewErrorCode::NoError,
       ReviewErrorCode::ErrorLaunchingFlow},
      {"ticket never granted", nlohmann::json::object(), true, ReviewErrorCode::NoError,
       ReviewErrorCode::ErrorLaunchingFlow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    nlohmann::json settings = c.settings;
    // Without this the default latency of 0.5 s would apply, and the single Step below would not
    // bring the answer.
    settings["latencySeconds"] = 0.0;
    sdk::LocalReview& review = Install({{"review", settings}});
    sdk::ReviewOperation request = client_.RequestFlow();
    Step();
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.error(), c.requestAnswer);
    // Both sides are booleans: a ticket must be present exactly when the request was granted.
    EXPECT_EQ(request.ticket().serial != 0, c.requestAnswer == ReviewErrorCode::NoError);

    sdk::ReviewOperation launch =
        client_.LaunchFlow(c.launchWithUnknownTicket ? sdk::ReviewTicket{77} : request.ticket());
    EXPECT_EQ(review.sheet(), nullptr);
    EXPECT_FALSE(launch.isDone()) << "never answered inside the call";
    Step();
    ASSERT_TRUE(launch.isDone());
    EXPECT_EQ(launch.error(), c.launchAnswer);
  }
}

TEST_F(LocalReviewTest, ATicketLaunchesOnce) {
  sdk::LocalReview& review = Install({{"review", {{"latencySeconds", 0.0}}}});
  const sdk::ReviewTicket ticket = GrantedRequest().ticket();
  client_.LaunchFlow(ticket);
  review.sheet()->DeclineForNow();
  // Lets the sheet close and the first launch end; with the sheet still up, the next launch would
  // meet an open sheet and not just a used ticket.
  Step(2);
  sdk::ReviewOperation again = client_.LaunchFlow(ticket);
  Step();
  EXPECT_EQ(review.sheet(), nullptr);
  EXPECT_EQ(again.error(), ReviewErrorCode::ErrorLaunchingFlow);
}

TEST_F(LocalReviewTest, WithoutBackendOrApplicationEveryStepComesBackFailed) {
  // In place before the calls, so that it catches the one error that each of them logs.
  engine::ScopedLogCapture log;
  sdk::ReviewOperation request = client_.RequestFlow();
  // With no backend to answer later, the failure is already there when the call returns, without a
  // Step.
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(request.error(), ReviewErrorCode::ErrorRequestingFlow);
  sdk::ReviewOperation launch = client_.LaunchFlow({1});
  EXPECT_TRUE(launch.isDone());
  EXPECT_EQ(launch.error(), ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(LocalReviewTest, TheApplicationsSettingsMakeTheLocalBackendOnFirstUse) {
  InstallApplication({{"review", {{"failRequest", true}, {"latencySeconds", 0.0}}}});
  sdk::ReviewOperation request = client_.RequestFlow();
  // Nothing here installs the backend directly: RequestFlow has made it, and the refusal below
  // shows that it took failRequest from the application's settings.
  ASSERT_NE(engine().GetSystem<sdk::LocalReview>(), nullptr);
  Step();
  EXPECT_EQ(request.error(), ReviewErrorCode::ErrorRequestingFlow);
}

}  // namespace
