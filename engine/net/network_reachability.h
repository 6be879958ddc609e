#pragma once

#include <optional>

struct ifaddrs;

namespace engine {

// Whether the device has any network connection at all: an interface other than loopback that
// is up, running and holds an IPv4 or IPv6 address. It says nothing about reaching the internet
// or a given host; a request can still fail with a connection present.
class NetworkReachability {
 public:
  // Asks the system (getifaddrs; in the browser, navigator.onLine), unless a test fixed the
  // answer. On Linux the answer is kept until the kernel reports a change of links or
  // addresses, so a call costs a read of a socket.
  static bool IsAnyNetworkConnected();
  // The rule above, applied to a list as getifaddrs returns it (none: no connection).
  static bool AnyConnectionIn(const ifaddrs* interfaces);

  // Fixes the answer of IsAnyNetworkConnected for its lifetime (tests); nests, innermost wins.
  class ScopedOverride {
   public:
    explicit ScopedOverride(bool connected);
    ~ScopedOverride();
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

   private:
    std::optional<bool> previous_;
  };
};

}  // namespace engine
