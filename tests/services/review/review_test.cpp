/*
 * Checks how the store classes take a player to a review and when they call back. On Android the
 * in-app flow requests, launches and waits for the sheet to close, and a failed step opens the
 * Google Play page instead; the Amazon and iOS classes open their store page at once. A recording
 * URL opener and a scripted review backend keep what was asked for. Hosts and paths come from the
 * settings, so tests that change them restart and install the application again first.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/url_opener.h"
#include "engine/core/log.h"
#include "sdk/review/local_review.h"
#include "sdk/review/scripted_review.h"
#include "services/register_types.h"
#include "services/review/app_review_manager.h"
#include "services/review/review_amazon.h"
#include "services/review/review_android.h"
#include "services/review/review_ios.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using sdk::ReviewErrorCode;

// The expected addresses are written out in full, so a change in how scheme, host, path and id are
// joined shows up. The schemes differ: https for Google Play, http for Amazon.
constexpr const char* kGooglePlayPage =
    "https://play.google.com/store/apps/details?id=com.trickery.shellgame";
constexpr const char* kAmazonPage =
    "http://www.amazon.com/gp/mas/dl/android?p=com.trickery.shellgame";

// An application with the store settings, a recording URL opener and a scripted review backend.
class ReviewTest : public sdk_test::SdkTest {
 protected:
  ReviewTest() {
    RegisterServicesTypes();
    InstallApplication(Settings());
    opener_ = &engine::InstallRecordingUrlOpener(engine());
    review_ = &sdk::InstallScriptedReview(engine());
  }

  // The {0} in a path is where the id goes: applicationIdentifier for Google Play and Amazon,
  // iosAppID for the App Store.
  static nlohmann::json Settings() {
    return {{"applicationIdentifier", "com.trickery.shellgame"},
            {"review",
             {{"googlePlayHost", "play.google.com"},
              {"googlePlayPath", "/store/apps/details?id={0}"},
              {"amazonHost", "www.amazon.com"},
              {"amazonPath", "/gp/mas/dl/android?p={0}"},
              {"appStoreHost", "apps.apple.com"},
              {"appStorePath", "/app/id{0}"}}},
            {"GameDefine", {{"iosAppID", ""}}}};
  }

  // A count instead of a flag, so that a callback made twice shows as well as one never made.
  std::function<void()> Counting() {
    return [this] { ++callbacks_; };
  }
  const std::vector<std::string>& opened() const { return opener_->opened(); }

  engine::RecordingUrlOpener* opener_ = nullptr;
  sdk::ScriptedReview* review_ = nullptr;
  int callbacks_ = 0;
};

TEST_F(ReviewTest, InAppFlowCallsBackOnlyOnceTheLaunchIsDone) {
  Review_Android android;
  android.GoToReview_API(Counting());
  EXPECT_EQ(review_->requestFrames.size(), 1u) << "the request goes out in the call";
  EXPECT_EQ(callbacks_, 0) << "returns before anything is shown";

  Step(3);
  ASSERT_EQ(review_->launchFrames.size(), 1u);
  EXPECT_TRUE(review_->sheetShowing());
  // However many frames pass with the sheet open, only closing it may lead to the callback.
  Step(10);
  EXPECT_EQ(callbacks_, 0) << "the sheet is still up";

  review_->CloseSheet();
  Step(3);
  EXPECT_EQ(callbacks_, 1);
  EXPECT_TRUE(opened().empty()) << "a shown sheet opens no store page";
}

TEST_F(ReviewTest, AFailedStepOpensTheGooglePlayPageAndCallsBackOnce) {
  struct Case {
    const char* name;
    ReviewErrorCode requestAnswer;
    ReviewErrorCode launchAnswer;
    // A refused request never reaches the launch and so expects 0; a failed launch has been tried
    // and expects 1.
    std::size_t launches;
  };
  const Case cases[] = {
      {"request refused", ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, 0},
      {"launch failed", ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    review_->requestAnswer = c.requestAnswer;
    review_->launchAnswer = c.launchAnswer;
    review_->launchFrames.clear();
    // The cases share one fixture: launches and callbacks are cleared for each, while opened pages
    // add up and are therefore counted from where the previous case stopped.
    const std::size_t openedBefore = opened().size();
    callbacks_ = 0;

    // This object is destroyed at the end of the statement, while the flow goes on over the
    // following frames, so the flow must not rely on the object that began it.
    Review_Android().GoToReview_API(Counting());
    Step(10);
    EXPECT_EQ(review_->launchFrames.size(), c.launches);
    EXPECT_EQ(callbacks_, 1);
    ASSERT_EQ(opened().size(), openedBefore + 1);
    EXPECT_EQ(opened().back(), kGooglePlayPage);
  }
}

TEST_F(ReviewTest, StorePagesOpenAndCallBackRightAway) {
  struct Case {
    const char* name;
    std::function<void(std::function<void()>)> call;
    const char* page;
  };
  Review_Android android;
  Review_Amazon amazon;
  Review_IOS ios;
  const Case cases[] = {
      {"Google Play page", [&](auto callback) { android.GoToReview_URL(callback); },
       kGooglePlayPage},
      {"Amazon page", [&](auto callback) { amazon.GoToReview_URL(callback); }, kAmazonPage},
      {"Amazon in-app", [&](auto callback) { amazon.GoToReview_API(callback); }, kAmazonPage},
      {"App Store page", [&](auto callback) { ios.GoToReview_URL(callback); },
       "https://apps.apple.com/app/id"},
      {"App Store in-app", [&](auto callback) { ios.GoToReview_API(callback); },
       "https://apps.apple.com/app/id"},
  };
  // No frame is stepped in this loop, so an answer that waited for the next frame would leave the
  // count at 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    callbacks_ = 0;
    c.call(Counting());
    EXPECT_EQ(callbacks_, 1) << "right after the request to open, in the call";
    EXPECT_EQ(opened().back(), c.page);
  }
  EXPECT_TRUE(review_->requestFrames.empty()) << "no in-app flow on these stores";
}

TEST_F(ReviewTest, TheAppStorePageCarriesTheConfiguredId) {
  Restart();
  nlohmann::json settings = Settings();
  settings["GameDefine"]["iosAppID"] = "1234567890";
  InstallApplication(settings);
  // The fixture's opener was installed before the restart, so opener_ has to point to a new one
  // before opened is read.
  opener_ = &engine::InstallRecordingUrlOpener(engine());
  Review_IOS().GoToReview_URL(nullptr);
  EXPECT_EQ(opened(), std::vector<std::string>{"https://apps.apple.com/app/id1234567890"});
}

// Calling an empty std::function throws std::bad_function_call, so each path has to test the
// callback before using it.
TEST_F(ReviewTest, ANoneCallbackIsSkippedOnEveryPath) {
  const std::vector<std::function<void()>> paths = {
      [] { Review_Android().GoToReview_API(nullptr); },
      [] { Review_Android().GoToReview_URL(nullptr); },
      [] { Review_Amazon().GoToReview_API(nullptr); },
      [] { Review_Amazon().GoToReview_URL(nullptr); },
      [] { Review_IOS().GoToReview_API(nullptr); },
      [] { Review_IOS().GoToReview_URL(nullptr); },
      [] { AppReviewManager::GoToReview_API(nullptr); },
      [] { AppReviewManager::GoToReview_URL(nullptr); },
  };
  // Two request answers times two launch answers send the eight paths through a completed flow, a
  // refused request and a failed launch, 32 runs in all.
  for (const ReviewErrorCode requestAnswer :
       {ReviewErrorCode::NoError, ReviewErrorCode::ErrorRequestingFlow}) {
    for (const ReviewErrorCode launchAnswer :
         {ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow}) {
      review_->requestAnswer = requestAnswer;
      review_->launchAnswer = launchAnswer;
      engine::ScopedLogCapture log;
      for (const auto& path : paths) {
        path();
        Step(5);
        // Done after each path, even one that shows no sheet, so that no open sheet is carried
        // into the next path.
        review_->CloseSheet();
        Step(2);
      }
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
    }
  }
}

TEST_F(ReviewTest, TheFacadeUsesGooglePlayAndFallsBackToItsPageWithoutAnImplementation) {
  ASSERT_NE(dynamic_cast<Review_Android*>(AppReviewManager::review.get()), nullptr);
  AppReviewManager::GoToReview_API(Counting());
  Step(3);
  EXPECT_TRUE(review_->sheetShowing());
  review_->CloseSheet();
  Step(2);
  EXPECT_EQ(callbacks_, 1);

  // Taking the implementation out reaches the fallback. It is put back before the checks because
  // it is static and later tests in this process would otherwise find it empty.
  std::unique_ptr<IReview> kept = std::move(AppReviewManager::review);
  AppReviewManager::GoToReview_API(Counting());
  AppReviewManager::GoToReview_URL(Counting());
  AppReviewManager::review = std::move(kept);
  // One callback from the in-app flow and one from each fallback call make 3. The last two came
  // without a Step, so the fallback answers within the call.
  EXPECT_EQ(callbacks_, 3);
  EXPECT_EQ(opened(), (std::vector<std::string>{kGooglePlayPage, kGooglePlayPage}));
  // Still the single request of the first call: the fallback opens the page without trying the
  // in-app flow.
  EXPECT_EQ(review_->requestFrames.size(), 1u);
}

TEST_F(ReviewTest, AMissingStoreHostOpensNothingButStillCallsBack) {
  Restart();
  nlohmann::json settings = Settings();
  // Only the host is taken out and the path stays. The callback has to run all the same, so that a
  // caller waiting for it can go on, and the log names the missing key.
  settings["review"].erase("amazonHost");
  InstallApplication(settings);
  opener_ = &engine::InstallRecordingUrlOpener(engine());
  engine::ScopedLogCapture log;
  Review_Amazon().GoToReview_URL(Counting());
  EXPECT_EQ(callbacks_, 1);
  EXPECT_TRUE(opened().empty());
  EXPECT_NE(log.Text().find("review.amazonHost"), std::string::npos) << log.Text();
}

// Headless with the local backend, as the program runs: a refused request records the page.
TEST_F(ReviewTest, HeadlessTheLocalBackendsRefusalRecordsTheStorePage) {
  Restart();
  nlohmann::json settings = Settings();
  settings["review"]["failRequest"] = true;
  // Without latency the refusal arrives within the three frames stepped below.
  settings["review"]["latencySeconds"] = 0.0;
  InstallApplication(settings);
  AppReviewManager::GoToReview_API(Counting());
  Step(3);
  EXPECT_EQ(callbacks_, 1);
  // This test installs no opener after the restart, so the cast checks that the one in use here is
  // a recording one. The pointer form gives null for another type, which the assertion catches
  // before the pointer is used.
  const auto* recorder = dynamic_cast<engine::RecordingUrlOpener*>(&engine::UrlOpener::Get());
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->opened(), std::vector<std::string>{kGooglePlayPage});
}

}  // namespace
