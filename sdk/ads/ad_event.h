#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// Arguments of the ads' events: none for loaded and closed, the reason for a failed load.
struct AdEventArgs {};
struct AdFailedToLoadEventArgs {
  std::string message;
};

// An event of an ad object. Handlers run in the order they were subscribed, on the main thread
// during a frame, with the ad object that raised it; a handler may replace or drop that object.
template <class Sender, class Args>
class AdEvent {
 public:
  using Handler = std::function<void(Sender& sender, const Args& args)>;

  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }

  // The raiser keeps the sender alive for the whole call.
  void Raise(Sender& sender, const Args& args) const {
    const std::vector<Handler> calling = handlers_;
    for (const Handler& handler : calling)
      handler(sender, args);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace sdk
