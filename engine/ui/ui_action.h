#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners a widget calls when something happens to it (a click, a new value). Listeners run
// in the order they were added; each call works on a copy of the list, so a listener may add
// or remove listeners (the change counts from the next call).
template <class... Args>
class UiAction {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    const std::vector<Listener> calling = listeners_;
    for (const Listener& listener : calling)
      listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
