#include "engine/net/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <mutex>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#ifdef __linux__
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine {
namespace {

std::optional<bool>& Override() {
  static std::optional<bool> fixed;
  return fixed;
}

bool AskTheInterfaces() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return false;
  const bool connected = NetworkReachability::AnyConnectionIn(interfaces);
  freeifaddrs(interfaces);
  return connected;
}

#ifdef __linux__
// Listing the interfaces is a netlink dump of every link and address (about 100 µs); the
// kernel also tells a listening socket of each change to them. The answer is kept until a
// change is heard, so a call without one costs one non-blocking read.
class InterfaceWatch {
 public:
  InterfaceWatch() {
    socket_ = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (socket_ < 0) return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      close(socket_);
      socket_ = -1;
    }
  }
  ~InterfaceWatch() {
    if (socket_ >= 0) close(socket_);
  }
  InterfaceWatch(const InterfaceWatch&) = delete;
  InterfaceWatch& operator=(const InterfaceWatch&) = delete;

  bool Connected() {
    const std::lock_guard<std::mutex> hold(mutex_);
    // Drained before asking, so a change that comes while the interfaces are listed is heard
    // on the next call.
    if (socket_ < 0 || Drain() || !known_) {
      connected_ = AskTheInterfaces();
      known_ = socket_ >= 0;
    }
    return connected_;
  }

 private:
  // Whether any notice (or a lost one: the socket's buffer overflowed) came since the last call.
  bool Drain() {
    bool heard = false;
    char notices[8192];
    for (;;) {
      const ssize_t got = recv(socket_, notices, sizeof notices, MSG_DONTWAIT);
      if (got > 0) {
        heard = true;
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else {
        return heard || (got < 0 && errno == ENOBUFS);
      }
    }
  }

  std::mutex mutex_;
  int socket_ = -1;
  bool known_ = false;
  bool connected_ = false;
};
#endif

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
#elif defined(__linux__)
  static InterfaceWatch watch;
  return watch.Connected();
#else
  return AskTheInterfaces();
#endif
}

NetworkReachability::ScopedOverride::ScopedOverride(bool connected) : previous_(Override()) {
  Override() = connected;
}

NetworkReachability::ScopedOverride::~ScopedOverride() {
  Override() = previous_;
}

}  // namespace engine
