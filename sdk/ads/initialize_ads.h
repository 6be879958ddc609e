#pragma once

#include <functional>

namespace sdk {

// Starts the ads SDK. `onComplete` (may be none) runs during a later frame, once it has
// started. Loads do not wait for it: an ad object may load before the SDK has started.
void InitializeAds(std::function<void()> onComplete);

}  // namespace sdk
