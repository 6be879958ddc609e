/*
 * Turns an ad format into the word that log lines use.
 */
#include "sdk/ads/ad_request.h"

namespace sdk {

const char* ToString(AdFormat format) {
  return format == AdFormat::Banner ? "banner" : "interstitial";
}

}  // namespace sdk
