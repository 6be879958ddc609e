/*
 * Drives a verifier component through its statuses against local servers: one that answers 204 or
 * a login page, one that accepts and stays silent, and an address whose server is gone.
 * AddVerifier installs the application settings, creates the component and records its status
 * changes in seen_; Step then starts the check and Settle carries it to its end. Engine time moves
 * 1/60 s per Step, so intervals and timeouts are counted in frames, while the sockets run in real
 * time.
 */
#include "sdk/reachability/reachability_verifier.h"

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "engine/net/network_reachability.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using Status = sdk::ReachabilityVerifier::Status;

// A loopback address where nothing listens any more: its server has gone.
std::string RefusingUrl() {
  // The returned string is built before gone is destroyed, so the address is read from a live
  // server and refuses by the time the caller has it.
  const engine::test::LoopbackServer gone;
  return gone.url() + "/generate_204";
}

// How the test server answers: 204 with nothing, or a captive portal's login page.
enum class Answer { Verified, Portal };

class ReachabilityVerifierTest : public sdk_test::SdkTest {
 protected:
  // The handler reads answer_ at each request, so a test can change the answer between two checks
  // without a new server.
  ReachabilityVerifierTest()
      : server_([this](const httplib::Request&, httplib::Response& response) {
          if (answer_ == Answer::Verified) {
            response.status = 204;
          } else {
            response.status = 200;
            response.set_content("<html>Sign in to the free Wi-Fi</html>", "text/html");
          }
        }) {}

  // The verifier on an object of the active scene, with check settings over `url`; it records
  // every status it reports.
  sdk::ReachabilityVerifier& AddVerifier(const std::string& url, nlohmann::json extra = {}) {
    nlohmann::json reachability = {
        {"checkUrl", url}, {"reverifySeconds", 2.0}, {"timeoutSeconds", 1.0}};
    // The default {} makes a null json, not an empty object, and update throws on anything but an
    // object. Keys in extra replace those set above.
    if (extra.is_object()) reachability.update(extra);
    InstallApplication({{"reachability", reachability}});
    auto* verifier = engine()
                         .scenes()
                         .activeScene()
                         .CreateObject("Reachability")
                         ->AddComponent<sdk::ReachabilityVerifier>();
    // Added before the first Step, so seen_ also holds the very first change, from Offline to
    // PendingVerification.
    verifier->AddStatusListener(
        sdk::ReachabilityVerifier::Listener([this](Status status) { seen_.push_back(status); }));
    return *verifier;
  }

  // Steps frames until nothing is in flight, waiting between frames only for the sockets.
  void Settle() {
    auto& client = engine::HttpClient::Get();
    for (int frame = 0; frame < 600 && client.inFlightCount() > 0; ++frame) {
      client.WaitForActivity(0.05);
      Step();
    }
    // Runs even when nothing was in flight, so Settle always takes at least one frame.
    Step();
  }

  std::string CheckUrl() const { return server_.url() + "/generate_204"; }

  // Declared before server_, whose handler reads it: it is set before the server starts and
  // outlives it. Atomic because the handler runs on a server thread while the test writes.
  std::atomic<Answer> answer_{Answer::Verified};
  engine::test::LoopbackServer server_;
  // Makes the tests independent of the machine's own network. A test that needs to be offline puts
  // a second override on top, which gives way to this one at the end of its scope.
  engine::NetworkReachability::ScopedOverride online_{true};
  std::vector<Status> seen_;
};

TEST_F(ReachabilityVerifierTest, AnswersBecomeStatuses) {
  struct Case {
    const char* name;
    Answer answer;
    nlohmann::json expected;
    Status status;
  };
  const Case cases[] = {
      {"204 as expected", Answer::Verified, {}, Status::NetVerified},
      {"a portal's page", Answer::Portal, {}, Status::Mismatch},
      {"the expected status with another body",
       Answer::Portal,
       {{"expectedStatus", 200}, {"expectedBody", "ok"}},
       Status::Mismatch},
      {"the expected status and body",
       Answer::Portal,
       {{"expectedStatus", 200}, {"expectedBody", "<html>Sign in to the free Wi-Fi</html>"}},
       Status::NetVerified},
  };
  // server_ outlives the restarts and keeps counting, so each case compares with the count it
  // began with: the fourth starts at 3 and expects 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    seen_.clear();
    answer_ = c.answer;
    const std::size_t before = server_.count();
    sdk::ReachabilityVerifier& verifier = AddVerifier(CheckUrl(), c.expected);
    Step();
    EXPECT_EQ(verifier.status(), Status::PendingVerification);
    Settle();
    EXPECT_EQ(verifier.status(), c.status);
    EXPECT_EQ(seen_, (std::vector<Status>{Status::PendingVerification, c.status}));
    EXPECT_EQ(verifier.lastError().empty(), c.status == Status::NetVerified);
    const auto received = server_.received();
    // Must stop the test on failure, since back() on an empty list is undefined.
    ASSERT_EQ(received.size(), before + 1);
    EXPECT_EQ(received.back().method, "GET");
    EXPECT_EQ(received.back().path, "/generate_204");
  }
}

TEST_F(ReachabilityVerifierTest, ARefusedConnectionIsAnErrorWithTheClientsReason) {
  sdk::ReachabilityVerifier& verifier = AddVerifier(RefusingUrl());
  Step();
  Settle();
  EXPECT_EQ(verifier.status(), Status::Error);
  // Leaves out the first letter so that both "Connect" and "connect" match.
  EXPECT_NE(verifier.lastError().find("onnect"), std::string::npos) << verifier.lastError();
}

TEST_F(ReachabilityVerifierTest, AServerThatNeverAnswersHoldsNoFrameAndTimesOut) {
  engine::test::SilentListener listener;
  sdk::ReachabilityVerifier& verifier = AddVerifier(listener.url() + "/generate_204");
  // Steps until the connection is accepted, so that the wait measured below is for an answer and
  // not for the connection.
  for (int frame = 0; frame < 600 && !listener.Accept(0); ++frame) {
    engine::HttpClient::Get().WaitForActivity(0.05);
    Step();
  }
  ASSERT_EQ(listener.acceptedCount(), 1u);
  const int start = engine().time().frameCount();
  Step(30);  // half the timeout: frames go on while the request waits
  EXPECT_EQ(engine().time().frameCount(), start + 30);
  EXPECT_EQ(verifier.status(), Status::PendingVerification);
  EXPECT_EQ(engine::HttpClient::Get().inFlightCount(), 1u);
  // 30 + 40 = 70 frames are about 1.17 s, past the timeout of 1.0 s.
  Step(40);
  EXPECT_EQ(verifier.status(), Status::Error);
  EXPECT_EQ(verifier.lastError(), "timed out");
}

TEST_F(ReachabilityVerifierTest, WithoutConnectionItIsOfflineAndSendsNothing) {
  engine::NetworkReachability::ScopedOverride offline(false);
  sdk::ReachabilityVerifier& verifier = AddVerifier(CheckUrl());
  // 200 frames are about 3.3 s, so the two-second interval has also run out without a request.
  Step(200);
  EXPECT_EQ(verifier.status(), Status::Offline);
  EXPECT_TRUE(seen_.empty()) << "it starts Offline: no change to tell";
  EXPECT_EQ(engine::HttpClient::Get().inFlightCount(), 0u);
  EXPECT_EQ(server_.count(), 0u);
}

TEST_F(ReachabilityVerifierTest, WithoutCheckAddressItNeverVerifiesAndSendsNothing) {
  sdk::ReachabilityVerifier& verifier = AddVerifier("");
  Step(200);
  // Being online moves it out of Offline, but with no address it stays at this status, with no
  // error and no request.
  EXPECT_EQ(verifier.status(), Status::PendingVerification);
  EXPECT_EQ(engine::HttpClient::Get().inFlightCount(), 0u);
  EXPECT_EQ(server_.count(), 0u);
}

TEST_F(ReachabilityVerifierTest, ChecksAgainOnTheIntervalAndWhenTheConnectionReturns) {
  sdk::ReachabilityVerifier& verifier = AddVerifier(CheckUrl());
  Step();
  Settle();
  ASSERT_EQ(verifier.status(), Status::NetVerified);
  EXPECT_EQ(server_.count(), 1u);

  // Within the two-second interval nothing more is sent; after it, the portal shows.
  answer_ = Answer::Portal;
  // 100 frames are about 1.67 s, short of the interval; the 30 after them bring it to about 2.17
  // s, past it.
  Step(100);
  EXPECT_EQ(server_.count(), 1u);
  Step(30);
  Settle();
  EXPECT_EQ(server_.count(), 2u);
  EXPECT_EQ(verifier.status(), Status::Mismatch);

  {
    engine::NetworkReachability::ScopedOverride offline(false);
    Step(61);  // the interfaces are looked at once a second
    EXPECT_EQ(verifier.status(), Status::Offline);
  }
  answer_ = Answer::Verified;
  // Stops at the first frame that leaves Offline, so that PendingVerification is seen before the
  // answer can replace it.
  for (int frame = 0; frame < 61 && verifier.status() == Status::Offline; ++frame)
    Step();
  EXPECT_EQ(verifier.status(), Status::PendingVerification);
  Settle();
  EXPECT_EQ(verifier.status(), Status::NetVerified);
  EXPECT_EQ(server_.count(), 3u) << "checked at once, not at the end of the interval";
  // The check on the interval goes from NetVerified straight to Mismatch: PendingVerification is
  // reported only on leaving Offline, not for a repeated check.
  EXPECT_EQ(seen_, (std::vector<Status>{Status::PendingVerification, Status::NetVerified,
                                        Status::Mismatch, Status::Offline,
                                        Status::PendingVerification, Status::NetVerified}));
}

TEST_F(ReachabilityVerifierTest, LosingTheConnectionDropsTheCheckInFlight) {
  // A listener that never answers keeps the request open, so it is still in flight when the
  // connection goes.
  engine::test::SilentListener listener;
  sdk::ReachabilityVerifier& verifier = AddVerifier(listener.url() + "/generate_204");
  Step();
  ASSERT_EQ(engine::HttpClient::Get().inFlightCount(), 1u);
  engine::NetworkReachability::ScopedOverride offline(false);
  Step(61);
  EXPECT_EQ(verifier.status(), Status::Offline);
  EXPECT_EQ(engine::HttpClient::Get().inFlightCount(), 0u);
}

TEST_F(ReachabilityVerifierTest, ARemovedListenerIsNotCalledEvenDuringANotice) {
  sdk::ReachabilityVerifier& verifier = AddVerifier(CheckUrl());
  std::vector<Status> late;
  const sdk::ReachabilityVerifier::Listener removed([&](Status status) { late.push_back(status); });
  const sdk::ReachabilityVerifier::Listener remover(
      [&](Status) { verifier.RemoveStatusListener(removed); });
  // The order matters: remover is called first and takes removed out while the same notice is
  // still going round. The second notice, for NetVerified, removes it again, which must do no
  // harm.
  verifier.AddStatusListener(remover);
  verifier.AddStatusListener(removed);
  Step();
  Settle();
  EXPECT_EQ(verifier.status(), Status::NetVerified);
  EXPECT_TRUE(late.empty());
}

}  // namespace
