#pragma once

#include <functional>
#include <utility>
#include <vector>

// A multicast event: listeners subscribe with a token they later unsubscribe with. Each call
// works on a copy of the list, so a listener may subscribe or unsubscribe listeners (the change
// counts from the next call).
template <class Arg>
class UiEvent {
 public:
  using Listener = std::function<void(Arg)>;

  // Answers the token for Unsubscribe.
  int Subscribe(Listener listener) {
    listeners_.emplace_back(++lastToken_, std::move(listener));
    return lastToken_;
  }
  // An unknown token is ignored.
  void Unsubscribe(int token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
  }
  bool HasListeners() const { return !listeners_.empty(); }

  void Invoke(Arg arg) const {
    const auto calling = listeners_;
    for (const auto& entry : calling)
      entry.second(arg);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastToken_ = 0;
};
