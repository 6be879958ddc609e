/*
 * Sends records through the dispatcher to servers on the local machine and checks both what
 * arrives and what stays behind in the HTTP client. A post needs a network connection and a live
 * host, whose routine waits for the answer, so most tests call Initialize first and then step
 * frames to move the request on. The servers answer, fail, hang up or stay mute, and in none of
 * these cases is a second post expected. The world's clock stands at 0 unless a test sets it, so a
 * time-out comes only when asked for.
 */
#include "analytics_lite/feature/net_dispatcher.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics_lite/data/req_user_visit.h"
#include "analytics_lite/feature/analytics_lite_behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "tests/analytics_lite/analytics_world.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/support/temp_folder.h"

namespace {

using Zendrik::AnalyticsLite::Data::ReqUserVisit;
using Zendrik::AnalyticsLite::Feature::AnalyticsLiteBehaviour;
using Zendrik::AnalyticsLite::Feature::NetDispatcher;

class Dispatcher : public ::testing::Test {
 protected:
  testing_support::TempFolder folder_;
};

TEST_F(Dispatcher, PostsTheRecordAsTheRawBodyWithOneJsonContentType) {
  engine::test::LoopbackServer server;
  analytics_test::AnalyticsWorld world(server.url(), folder_.Path());
  AnalyticsLiteBehaviour::Initialize();

  NetDispatcher::Post(ReqUserVisit(), server.url() + "/stat/uv");
  EXPECT_EQ(server.count(), 0u) << "Post returns before anything is sent";
  world.Settle();

  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/stat/uv");
  EXPECT_EQ(received[0].body, analytics_test::kVisitBody);
  EXPECT_EQ(received[0].HeaderValues("Content-Type"), std::vector<std::string>{"application/json"});
}

// Each case lacks just one thing a post needs, and all must end alike: no request in flight, none
// at the server and an empty log.
TEST_F(Dispatcher, WithoutNetworkOrHostNothingIsSentAndNothingReported) {
  struct Case {
    const char* name;
    bool online;
    std::function<void(analytics_test::AnalyticsWorld&)> prepare;
  };
  const Case cases[] = {
      {"no network", false, [](auto&) { AnalyticsLiteBehaviour::Initialize(); }},
      {"no host yet", true, [](auto&) {}},
      {"host destroyed", true,
       [](analytics_test::AnalyticsWorld& world) {
         AnalyticsLiteBehaviour::Initialize();
         engine::Destroy(&AnalyticsLiteBehaviour::Host()->sceneObject());
         world.Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LoopbackServer server;
    analytics_test::AnalyticsWorld world(server.url(), folder_.Path() / c.name);
    // Declared after the world, which sets its own override to online when it is built; the case's
    // value has to come on top of that one.
    engine::NetworkReachability::ScopedOverride network(c.online);
    c.prepare(world);
    // The capture starts after prepare, so only what the post itself logs is compared.
    engine::ScopedLogCapture log;

    EXPECT_NO_THROW(NetDispatcher::Post(ReqUserVisit(), server.url() + "/stat/uv"));
    // Settle returns at once when nothing is in flight, so these ten frames come first and give a
    // routine that sends late the chance to show itself.
    world.Step(10);
    world.Settle();
    EXPECT_EQ(world.client().inFlightCount(), 0u);
    EXPECT_EQ(server.count(), 0u);
    EXPECT_EQ(log.Text(), "");
  }
}

TEST_F(Dispatcher, FailingServerGetsOnePostNoRetryAndNoFrameWaits) {
  {
    SCOPED_TRACE("the server answers 500");
    engine::test::LoopbackServer server(
        [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    analytics_test::AnalyticsWorld world(server.url(), folder_.Path() / "500");
    AnalyticsLiteBehaviour::Initialize();
    engine::ScopedLogCapture log;
    NetDispatcher::Post(ReqUserVisit(), server.url() + "/stat/uv");
    world.Settle();
    // The failed post is over by now. A retry would have 120 frames to start in, and the second
    // Settle would bring it to the server before the count is read.
    world.Step(120);
    world.Settle();
    EXPECT_EQ(server.count(), 1u);
    EXPECT_EQ(log.Text(), "");
  }
  for (const bool hangUp : {true, false}) {
    SCOPED_TRACE(hangUp ? "the server hangs up" : "the server never answers");
    engine::test::SilentListener listener;
    analytics_test::AnalyticsWorld world(listener.url(),
                                         folder_.Path() / (hangUp ? "hang" : "mute"));
    AnalyticsLiteBehaviour::Initialize();
    engine::ScopedLogCapture log;
    NetDispatcher::Post(ReqUserVisit(), listener.url() + "/stat/uv");
    // The request moves on only while frames run, so the test polls for the connection between
    // frames. The limit of 600 turns a connection that never comes into a failed assertion below
    // and not an endless loop.
    for (int frame = 0; frame < 600 && !listener.Accept(0); ++frame) {
      world.client().WaitForActivity(0.05);
      world.Step();
    }
    ASSERT_EQ(listener.acceptedCount(), 1u);
    // Only a hang-up lets the request finish. With the mute server Settle would use up all its
    // frames and leave the request in flight.
    if (hangUp) {
      listener.HangUpAll();
      world.Settle();
    }
    world.Step(120);  // frames go on whatever the server does
    EXPECT_FALSE(listener.Accept(0)) << "no second connection: no retry";
    // The mute request is still there because real time has stayed at 0, so its time-out has not
    // come however many frames ran.
    EXPECT_EQ(world.client().inFlightCount(), hangUp ? 0u : 1u);
    EXPECT_EQ(log.Text(), "");

    // The waiting routine ends with its host, and its request goes with it.
    engine::Destroy(&AnalyticsLiteBehaviour::Host()->sceneObject());
    world.Step();
    EXPECT_EQ(world.client().inFlightCount(), 0u);
  }
}

// Each post has a time-out and a bounded answer from the settings, or their defaults.
TEST_F(Dispatcher, PostRequestTakesItsLimitsFromTheSettings) {
  struct Case {
    const char* name;
    nlohmann::json analytics;
    double timeout;
    std::size_t bytes;
  };
  // A limit counts only if it is a number above zero. Thus 0, -1, "soon" and true all give the
  // defaults of 30 seconds and 65536 bytes, while 2.5 and 100 are taken as they are.
  const Case cases[] = {
      {"defaults", nlohmann::json::object(), 30.0, 64 * 1024},
      {"set", {{"postTimeoutSeconds", 2.5}, {"maxResponseBytes", 100}}, 2.5, 100},
      {"not positive", {{"postTimeoutSeconds", 0}, {"maxResponseBytes", -1}}, 30.0, 64 * 1024},
      {"not numbers",
       {{"postTimeoutSeconds", "soon"}, {"maxResponseBytes", true}},
       30.0,
       64 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analytics_test::AnalyticsWorld world(
        "http://127.0.0.1:9", folder_.Path() / c.name,
        engine::Settings(nlohmann::json{{"analytics", c.analytics}}));
    // Only the options are built and looked at; nothing is sent to this URL.
    const engine::HttpRequestOptions options = NetDispatcher::PostRequest("http://a/stat/uv", "{}");
    EXPECT_EQ(options.method, "POST");
    EXPECT_EQ(options.body, "{}");
    EXPECT_DOUBLE_EQ(options.timeoutSeconds, c.timeout);
    EXPECT_EQ(options.maxResponseBytes, c.bytes);
  }
}

// An unanswered post gives its socket back once the time-out has passed in real time.
TEST_F(Dispatcher, UnansweredPostEndsAtItsTimeOut) {
  engine::test::SilentListener listener;
  analytics_test::AnalyticsWorld world(
      listener.url(), folder_.Path(),
      engine::Settings(nlohmann::json{{"analytics", {{"postTimeoutSeconds", 5}}}}));
  AnalyticsLiteBehaviour::Initialize();
  NetDispatcher::Post(ReqUserVisit(), listener.url() + "/stat/uv");
  for (int frame = 0; frame < 600 && !listener.Accept(0); ++frame) {
    world.client().WaitForActivity(0.05);
    world.Step();
  }
  ASSERT_EQ(listener.acceptedCount(), 1u);
  // The post began with the clock at 0 and its limit is 5 seconds, so at 4.9 it must still wait
  // and at 5.1 it must be gone. A frame follows each change because setting the clock runs none.
  world.SetRealTime(4.9);
  world.Step();
  EXPECT_EQ(world.client().inFlightCount(), 1u);
  world.SetRealTime(5.1);
  world.Step();
  EXPECT_EQ(world.client().inFlightCount(), 0u);
  EXPECT_FALSE(listener.Accept(0)) << "no retry";
}

}  // namespace
