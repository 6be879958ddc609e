#include "engine/net/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

std::optional<bool>& Override() {
  static std::optional<bool> fixed;
  return fixed;
}

}  // namespace

bool NetworkReachability::AnyConnectionIn(const ifaddrs* interfaces) {
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
    // Every interface also appears once with its link-layer (AF_PACKET) entry; only an IP
    // address makes it a connection.
    if (!entry->ifa_addr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) return true;
  }
  return false;
}

bool NetworkReachability::IsAnyNetworkConnected() {
  if (Override()) return *Override();
#ifdef __EMSCRIPTEN__
  // A page sees no interfaces; the browser says whether it is online.
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  const bool connected = AnyConnectionIn(interfaces);
  freeifaddrs(interfaces);
  return connected;
#endif
}

NetworkReachability::ScopedOverride::ScopedOverride(bool connected) : previous_(Override()) {
  Override() = connected;
}

NetworkReachability::ScopedOverride::~ScopedOverride() {
  Override() = previous_;
}

}  // namespace engine
