/*
 * Tests the rule that decides whether the machine counts as connected to a network. Hand-built
 * interface lists feed the rule directly, so cases such as a missing carrier do not depend on the
 * machine. The remaining tests cover the scoped override and compare the system's answer with a
 * fresh listing.
 */
#include "engine/net/network_reachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string>
#include <vector>

namespace {

using engine::NetworkReachability;

struct FakeInterface {
  unsigned flags;
  int family;  // AF_UNSPEC: no address at all
};

// Links the entries the way getifaddrs does and asks the rule about them.
bool AnyConnection(const std::vector<FakeInterface>& fakes) {
  // Both vectors get their full size up front, because the entries point into the addresses and at
  // each other; growing either one later could leave those pointers dangling.
  std::vector<sockaddr> addresses(fakes.size());
  std::vector<ifaddrs> entries(fakes.size());
  for (std::size_t i = 0; i < fakes.size(); ++i) {
    addresses[i].sa_family = static_cast<sa_family_t>(fakes[i].family);
    entries[i] = {};
    entries[i].ifa_name = const_cast<char*>("if");
    entries[i].ifa_flags = fakes[i].flags;
    // A real listing also has a null address for an interface without one, so the rule must test
    // the pointer before reading the family.
    entries[i].ifa_addr = fakes[i].family == AF_UNSPEC ? nullptr : &addresses[i];
    entries[i].ifa_next = i + 1 < fakes.size() ? &entries[i + 1] : nullptr;
  }
  return NetworkReachability::AnyConnectionIn(entries.empty() ? nullptr : entries.data());
}

// IFF_UP says the interface is enabled, IFF_RUNNING that it is operational. The table drops one at
// a time to show that both are needed.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

TEST(NetworkReachability, OnlyAnInterfaceBeyondLoopbackThatIsUpWithAnAddressCounts) {
  struct Case {
    const char* name;
    std::vector<FakeInterface> interfaces;
    bool connected;
  };
  const std::vector<Case> cases = {
      {"no interfaces", {}, false},
      {"loopback only", {{kUp | IFF_LOOPBACK, AF_INET}, {kUp | IFF_LOOPBACK, AF_INET6}}, false},
      {"wired with IPv4", {{kUp | IFF_LOOPBACK, AF_INET}, {kUp, AF_INET}}, true},
      {"wireless with IPv6 only", {{kUp, AF_INET6}}, true},
      {"link layer entry only", {{kUp, AF_PACKET}}, false},
      {"address but administratively down", {{IFF_RUNNING, AF_INET}}, false},
      {"up but no carrier", {{IFF_UP, AF_INET}}, false},
      {"up without any address", {{kUp, AF_UNSPEC}}, false},
      {"one good among bad ones", {{IFF_UP, AF_INET}, {kUp, AF_PACKET}, {kUp, AF_INET}}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnyConnection(c.interfaces), c.connected) << c.name;
  }
}

TEST(NetworkReachability, OverrideFixesTheAnswerAndNests) {
  // The machine's real state is unknown, so it is remembered here and compared at the end.
  const bool system = NetworkReachability::IsAnyNetworkConnected();
  {
    NetworkReachability::ScopedOverride offline(false);
    EXPECT_FALSE(NetworkReachability::IsAnyNetworkConnected());
    {
      NetworkReachability::ScopedOverride online(true);
      EXPECT_TRUE(NetworkReachability::IsAnyNetworkConnected());
    }
    // Ending the inner override must bring back the outer one's false, not the system's answer.
    EXPECT_FALSE(NetworkReachability::IsAnyNetworkConnected());
  }
  EXPECT_EQ(NetworkReachability::IsAnyNetworkConnected(), system);
}

// Calls between changes answer from what the last listing found; it must be the listing's own.
TEST(NetworkReachability, AKeptAnswerIsTheOneTheInterfacesGive) {
  ifaddrs* interfaces = nullptr;
  ASSERT_EQ(getifaddrs(&interfaces), 0);
  const bool listed = NetworkReachability::AnyConnectionIn(interfaces);
  freeifaddrs(interfaces);
  // Repeated so that later calls can answer from what was kept. A network change during the test
  // could make the two differ.
  for (int call = 0; call < 3; ++call) {
    EXPECT_EQ(NetworkReachability::IsAnyNetworkConnected(), listed) << "call " << call;
  }
}

}  // namespace
