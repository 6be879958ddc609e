/*
 * Drives the whole package from its public entry points: the hook that runs at the first scene
 * load and the purchase report. The setting "URL" decides both whether the package starts and
 * where its posts go, so each test gives the world a different one. Posts travel while frames run,
 * so a test settles the world before it reads what the server received. The last test swaps the
 * test server for the real sink and reads back the file it wrote.
 */
#include "analytics_lite/zendrik_event_lite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "analytics_lite/data/req_inapp_purchase.h"
#include "analytics_lite/feature/analytics_lite_behaviour.h"
#include "analytics_lite/util/class_pool_scope.h"
#include "engine/core/log.h"
#include "tests/analytics_lite/analytics_world.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/support/temp_folder.h"
#include "tools/analytics-sink/analytics_sink.h"

namespace {

using Zendrik::AnalyticsLite::ZendrikEventLite;
using Zendrik::AnalyticsLite::Feature::AnalyticsLiteBehaviour;

class EventLite : public ::testing::Test {
 protected:
  testing_support::TempFolder folder_;
};

TEST_F(EventLite, FirstSceneLoadStartsThePackageWithOneVisit) {
  engine::test::LoopbackServer server;
  analytics_test::AnalyticsWorld world(server.url(), folder_.Path());
  // Frames alone must not start the package; only a scene load does.
  world.Step(5);
  EXPECT_EQ(AnalyticsLiteBehaviour::Host(), nullptr) << "nothing before the first scene";

  world.LoadFirstScene();
  world.Settle();
  EXPECT_NE(AnalyticsLiteBehaviour::Host(), nullptr);
  world.LoadFirstScene();  // the hook runs once
  world.Step(5);
  world.Settle();

  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].path, "/stat/uv");
  EXPECT_EQ(received[0].body, analytics_test::kVisitBody);
  EXPECT_EQ(received[0].HeaderValues("Content-Type"), std::vector<std::string>{"application/json"});
}

TEST_F(EventLite, EmptyUrlSwitchesThePackageOffWithoutError) {
  engine::test::LoopbackServer server;
  analytics_test::AnalyticsWorld world("", folder_.Path());
  engine::ScopedLogCapture log;
  world.LoadFirstScene();
  EXPECT_EQ(AnalyticsLiteBehaviour::Host(), nullptr);
  EXPECT_NO_THROW(ZendrikEventLite::ReportInAppPurchase("o", "p", "USD", 1.0, "r"));
  // Times at which a running package would send: the resume comes more than 300 s after the start,
  // and 1300 s is past the 1200 s period.
  world.ResumeAt(1000);
  world.StepAt(1300);
  EXPECT_EQ(world.client().inFlightCount(), 0u);
  EXPECT_EQ(server.count(), 0u);
  EXPECT_EQ(log.Text(), "");
}

TEST_F(EventLite, PurchaseIsPostedUnderThePrefixWithTheInvariantPrice) {
  engine::test::LoopbackServer server;
  // The prefix ends in a slash, yet the paths expected below have a single one before "stat".
  analytics_test::AnalyticsWorld world(server.url() + "/api/", folder_.Path());
  world.LoadFirstScene();
  world.Settle();

  // The receipt is itself JSON with quotes and a backslash, so it must arrive escaped once more as
  // a plain string and not as a nested object.
  ZendrikEventLite::ReportInAppPurchase("GPA.7", "coins_1200", "EUR", 0.99, R"({"sig":"a\b"})");
  ZendrikEventLite::ReportInAppPurchase("GPA.8", "chest", "JPY", 1200, "");
  world.Settle();

  auto received = server.received();
  ASSERT_EQ(received.size(), 3u);  // the start-up visit, then the two purchases
  EXPECT_EQ(received[0].path, "/api/stat/uv");
  // The two purchases travel at once, so the server may see either first.
  std::sort(received.begin() + 1, received.end(),
            [](const auto& a, const auto& b) { return a.body < b.body; });
  // Both purchase bodies begin with this text, so the sort is decided by the order id: GPA.7 lands
  // at index 1 and GPA.8 at 2. The start-up visit was left out of the sort and stays at 0.
  const std::string base =
      R"({"bundle_id":"com.trickery.shellgame","device_id":"0123456789abcdef0123456789abcdef",)"
      R"("platform":"android","app_version":"0.1.0",)";
  EXPECT_EQ(received[1].path, "/api/stat/payment");
  EXPECT_EQ(received[2].path, "/api/stat/payment");
  EXPECT_EQ(received[1].body,
            base + R"("order_id":"GPA.7","product_id":"coins_1200","currency_code":"EUR",)"
                   R"("currency_price":"0.99","receipt":"{\"sig\":\"a\\b\"}"})");
  EXPECT_EQ(received[2].body,
            base + R"("order_id":"GPA.8","product_id":"chest","currency_code":"JPY",)"
                   R"("currency_price":"1200","receipt":""})");
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(received[i].HeaderValues("Content-Type"),
              std::vector<std::string>{"application/json"});
  }
}

TEST_F(EventLite, PurchaseThatCannotBeSerialisedRaisesAfterTheRecordWentBack) {
  using Pool =
      Zendrik::AnalyticsLite::Util::ClassPoolScope<Zendrik::AnalyticsLite::Data::ReqInappPurchase>;
  engine::test::LoopbackServer server;
  analytics_test::AnalyticsWorld world(server.url(), folder_.Path());
  AnalyticsLiteBehaviour::Initialize();
  // The pool is static and may hold records from earlier tests. If it is empty the call makes one
  // record and returns it, giving 1; if it holds three, one is borrowed and returned, giving 3
  // again.
  const std::size_t pooled = std::max<std::size_t>(Pool::Stack().size(), 1);

  // The byte \xFF occurs nowhere in UTF-8, so serialising the receipt throws, and the caller gets
  // the exception.
  EXPECT_THROW(ZendrikEventLite::ReportInAppPurchase("o", "p", "USD", 1.5, "\xFF"),
               nlohmann::json::type_error);
  EXPECT_EQ(Pool::Stack().size(), pooled);
  world.Settle();
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(EventLite, SinkCollectsTheStartUpVisitAsAJsonLine) {
  const auto out = folder_.Path() / "analytics.jsonl";
  std::ostringstream printed;
  analytics_sink::Sink sink(out, printed);
  httplib::Server server;
  sink.Mount(server);
  // Bound before the thread starts, because the URL needs the port the system picked.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  // Waits for the accept loop to run, so that the stop further down finds a running server.
  while (!server.is_running())
    std::this_thread::yield();
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  {
    analytics_test::AnalyticsWorld world(url, folder_.Path() / "game");
    world.LoadFirstScene();
    world.Settle();

    // What the sink refuses: a body that is not a record, a path it does not serve.
    auto send = [&](const std::string& path, const std::string& body) {
      engine::HttpRequestOptions options;
      options.url = url + path;
      options.body = body;
      // The local keeps hold of the request while the loop below steps frames for it, as its
      // status is wanted once it is done.
      engine::HttpRequest request = world.client().Send(std::move(options));
      for (int frame = 0; frame < 600 && !request.isDone(); ++frame) {
        world.client().WaitForActivity(0.05);
        world.Step();
      }
      return request.status();
    };
    EXPECT_EQ(send("/stat/uv", "not json"), 400);
    EXPECT_EQ(send("/stat/other", "{}"), 404);
  }
  // Stopping makes listen_after_bind return, so the join can finish. Both come before the sink is
  // read, as its handlers run on the server's side, and a thread still joinable when destroyed
  // would end the program.
  server.stop();
  serving.join();

  // Three posts reached the server, but the two refused ones are neither counted, nor written to
  // the file, nor printed.
  EXPECT_EQ(sink.kept(), 1u);
  std::ifstream lines(out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, R"({"path":"/stat/uv","record":)" + analytics_test::kVisitBody + "}");
  EXPECT_FALSE(std::getline(lines, line));
  EXPECT_EQ(printed.str(), "/stat/uv " + analytics_test::kVisitBody + "\n");
}

}  // namespace
