/*
 * Hooks the package into the engine's start, derives the server address from the settings and
 * posts purchases through pooled records. The hook makes the host before the visits, because
 * UserVisit starts its routine on that host.
 */
#include "analytics_lite/zendrik_event_lite.h"

#include "analytics_lite/data/req_inapp_purchase.h"
#include "analytics_lite/feature/analytics_lite_behaviour.h"
#include "analytics_lite/feature/net_dispatcher.h"
#include "analytics_lite/feature/user_visit.h"
#include "analytics_lite/util/class_pool_scope.h"
#include "analytics_lite/util/invariant_number.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/startup_hooks.h"

namespace Zendrik::AnalyticsLite {

// A static member's initialiser may name the private hook; the registration macro could not.
const bool ZendrikEventLite::registered_ = [] {
  // Runs while static members are initialised; the bool it yields only gives the initialiser
  // something to store.
  engine::StartupHooks::Register("ZendrikEventLite::AppEventInitialize", &AppEventInitialize);
  return true;
}();

std::string ZendrikEventLite::URL() {
  const engine::Engine* running = engine::Engine::Current();
  const auto* application = running ? running->GetSystem<engine::Application>() : nullptr;
  if (!application) return {};
  std::string url = application->settings().GetString("URL");
  // Callers append paths that begin with a slash: "host//" becomes "host", and a lone "/" becomes
  // empty, which counts as switched off.
  while (!url.empty() && url.back() == '/')
    url.pop_back();
  return url;
}

void ZendrikEventLite::AppEventInitialize() {
  // With no host made here, a later purchase report is still serialised, but StartCoroutine then
  // drops its routine.
  if (URL().empty()) return;
  Feature::AnalyticsLiteBehaviour::Initialize();
  Feature::UserVisit::Initialize(1200.f, 300.f);
}

void ZendrikEventLite::ReportInAppPurchase(const std::string& order_id,
                                           const std::string& product_id,
                                           const std::string& currency_code, double currency_price,
                                           const std::string& receipt) {
  auto record = Util::ClassPoolScope<Data::ReqInappPurchase>::Spawn();
  record.Value().SetParam(order_id, product_id, currency_code,
                          Util::InvariantGeneral(currency_price), receipt);
  Feature::NetDispatcher::Post(record.Value(), URL() + "/stat/payment");
}

}  // namespace Zendrik::AnalyticsLite
