#pragma once

#include <string>

namespace Zendrik::AnalyticsLite {

// The analytics-lite package's facade. The package starts itself once the first scene has
// loaded (a start-up hook); the game calls nothing in it. Every report may be lost silently
// (no network, package off, any server or connection failure); none reports its outcome.
class ZendrikEventLite final {
 public:
  ZendrikEventLite() = delete;

  // The package's tag for diagnostic lines; no operation writes one.
  static constexpr const char* Tag = "[AnalyticsLite]";

  // The analytics server's base URL: the application setting "URL" without trailing '/'.
  // Empty (no application, or the setting empty or missing) switches the package off.
  static std::string URL();

  // Posts a purchase to URL() + "/stat/payment", the price in the invariant general format.
  // Texts pass through unchanged; an error raised while serialising (a text that is not valid
  // UTF-8) propagates, after the record went back to its pool.
  static void ReportInAppPurchase(const std::string& order_id, const std::string& product_id,
                                  const std::string& currency_code, double currency_price,
                                  const std::string& receipt);

 private:
  // The start-up hook: the hidden host, then the visits every 1200 s and on a resume after
  // 300 s. Does nothing while URL() is empty.
  static void AppEventInitialize();
  static const bool registered_;
};

}  // namespace Zendrik::AnalyticsLite
