/*
 * Runs the reachability manager and its verifier against a real HTTP server on the loopback
 * address, with the network's presence overridden. The override and the server's answers change
 * the verifier's status, which the manager reads and logs and which reaches the added listeners.
 * Tests step frames while waiting on the sockets until the status moves on. The template test
 * checks the same link between manager and verifier in the stored asset.
 */
#include "services/reachability/irv_manager.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/asset_database.h"
#include "engine/net/http_client.h"
#include "engine/net/network_reachability.h"
#include "services/register_types.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using Status = IRVManager::Status;

// The log is compared as whole text, so even the two spaces before the equals sign count.
std::string Line(const std::string& status) {
  return "sdk::ReachabilityVerifier::Status  = " + status + "\n";
}

// A scene object carrying the verifier and the manager that fronts it, checking a loopback
// server that answers 204 or, once `portal_` is set, a captive portal's page.
class IRVManagerTest : public sdk_test::SdkTest {
 protected:
  IRVManagerTest() {
    RegisterServicesTypes();
    // The server has to exist before the settings are installed, because checkUrl is built from
    // its URL.
    server_.emplace([this](const httplib::Request&, httplib::Response& response) {
      if (portal_) {
        response.set_content("<html>Sign in first</html>", "text/html");
      } else {
        response.status = 204;
      }
    });
    InstallApplication({{"reachability",
                         {{"checkUrl", server_->url() + "/generate_204"},
                          {"reverifySeconds", 1.0},
                          {"timeoutSeconds", 5.0}}}});
  }

  IRVManager& AddManager(bool withVerifier = true) {
    engine::SceneObject* object = engine().scenes().activeScene().CreateObject("Net");
    auto* manager = object->AddComponent<IRVManager>();
    if (withVerifier) {
      manager->internetReachabilityVerifier = object->AddComponent<sdk::ReachabilityVerifier>();
    }
    return *manager;
  }

  // The override holds as long as the object in network_ lives, so a new call replaces the
  // previous state.
  void Online(bool online) {
    network_.reset();
    network_.emplace(online);
  }

  // Steps until the verifier reports something other than `status`, waiting on the sockets.
  void StepWhile(IRVManager& manager, Status status) {
    // The cap of 600 frames ends the wait when the status sticks, and the caller's check then
    // fails instead of the test hanging. Waiting for socket activity gives the request time that
    // bare frames would not.
    for (int frame = 0; frame < 600 && manager.CurrentNetStatus() == status; ++frame) {
      engine::HttpClient::Get().WaitForActivity(0.01);
      Step();
    }
  }

  // The server's handler reads this on a server thread while the test writes it, hence atomic. It
  // is declared before server_ and so outlives it on destruction.
  std::atomic<bool> portal_{false};
  std::optional<engine::test::LoopbackServer> server_;
  std::optional<engine::NetworkReachability::ScopedOverride> network_;
};

TEST_F(IRVManagerTest, EveryChangeIsOneLogLineAndAnErrorTwo) {
  Online(false);
  IRVManager& manager = AddManager();
  engine::ScopedLogCapture log;
  // These five frames add no line: Offline is the status from the start and only changes are
  // logged, so the expected text begins with PendingVerification.
  Step(5);
  EXPECT_EQ(manager.CurrentNetStatus(), Status::Offline);

  Online(true);
  StepWhile(manager, Status::Offline);
  EXPECT_EQ(manager.CurrentNetStatus(), Status::PendingVerification);
  StepWhile(manager, Status::PendingVerification);
  EXPECT_EQ(manager.CurrentNetStatus(), Status::NetVerified);
  portal_ = true;
  StepWhile(manager, Status::NetVerified);
  EXPECT_EQ(manager.CurrentNetStatus(), Status::Mismatch);
  server_.reset();  // its port now refuses connections
  StepWhile(manager, Status::Mismatch);
  ASSERT_EQ(manager.CurrentNetStatus(), Status::Error);
  // Copied while the error is current, because the expected log needs it after the status has
  // moved on to Offline.
  const std::string reason = manager.internetReachabilityVerifier->lastError();
  EXPECT_FALSE(reason.empty());
  Online(false);
  StepWhile(manager, Status::Error);

  EXPECT_EQ(log.Text(), Line("PendingVerification") + Line("NetVerified") + Line("Mismatch") +
                            Line("Error") + "netStatusChanged() / error  = " + reason + "\n" +
                            Line("Offline"));
  // Five changes give five lines, and the error's reason adds the sixth.
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 6);
}

TEST_F(IRVManagerTest, ListenersAreTheVerifiersAndARemovedOneIsNotCalled) {
  Online(true);
  IRVManager& manager = AddManager();
  std::vector<Status> kept, removed;
  // Both listeners are named objects, because removal has to be given the one that was added and
  // two lambdas cannot be compared.
  const IRVManager::Listener keeper([&](Status status) { kept.push_back(status); });
  const IRVManager::Listener leaver([&](Status status) { removed.push_back(status); });
  manager.AddOnNetworkStateChangeFunction(keeper);
  manager.AddOnNetworkStateChangeFunction(leaver);
  manager.RemoveOnNetworkStateChangeFunction(leaver);
  // Asking for the current status adds no entry of its own: the expected list starts with the
  // first change, to PendingVerification.
  manager.CheckCurrentNetStatus();
  StepWhile(manager, Status::Offline);
  StepWhile(manager, Status::PendingVerification);
  EXPECT_EQ(kept, (std::vector<Status>{Status::PendingVerification, Status::NetVerified}));
  EXPECT_TRUE(removed.empty());
}

TEST_F(IRVManagerTest, TheStatusIsReadFromTheVerifierEachTime) {
  Online(true);
  IRVManager& manager = AddManager();
  manager.SetEnabled(false);  // it never subscribes, so it can know only what it reads
  EXPECT_EQ(manager.CurrentNetStatus(), Status::Offline);
  Step();
  EXPECT_EQ(manager.CurrentNetStatus(), Status::PendingVerification);
  StepWhile(manager, Status::PendingVerification);
  EXPECT_EQ(manager.CurrentNetStatus(), Status::NetVerified);
}

TEST_F(IRVManagerTest, WithoutAVerifierItReadsOfflineAndSaysSoOnce) {
  IRVManager& manager = AddManager(false);
  engine::ScopedLogCapture log;
  // Adding a listener is a further occasion to meet the missing verifier, besides the frames
  // below, yet the whole test may log only one error.
  manager.AddOnNetworkStateChangeFunction(IRVManager::Listener([](Status) {}));
  Step(3);
  EXPECT_EQ(manager.CurrentNetStatus(), Status::Offline);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace

namespace {

class NetReachabilityTemplateTest : public sdk_test::SdkTest {
 protected:
  NetReachabilityTemplateTest() { RegisterServicesTypes(); }
};

TEST_F(NetReachabilityTemplateTest, WiresTheManagerToItsOwnVerifier) {
  engine::AssetDatabase assets(std::filesystem::path("assets"));
  auto* net = assets.Load<engine::SceneObject>("templates/services/NetReachability");
  ASSERT_NE(net, nullptr);
  auto* manager = net->GetComponent<IRVManager>();
  ASSERT_NE(manager, nullptr);
  // Compares addresses, so the reference must lead to the verifier on the template's own object,
  // not just to one of the same type.
  EXPECT_EQ(manager->internetReachabilityVerifier.Get(),
            net->GetComponent<sdk::ReachabilityVerifier>());
}

}  // namespace
