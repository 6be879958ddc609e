/*
 * Gathers the facts common to the records when one is constructed; ToJson later writes them first
 * and lets WriteOwnFields add the derived record's part.
 */
#include "analytics_lite/data/req_base.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"

namespace Zendrik::AnalyticsLite::Data {

ReqBase::ReqBase() : platform("android") {
  const engine::Engine* running = engine::Engine::Current();
  const auto* application = running ? running->GetSystem<engine::Application>() : nullptr;
  if (!application) return;
  bundle_id = application->identifier();
  device_id = application->deviceId();
  app_version = application->version();
}

std::string ReqBase::ToJson() const {
  // ordered_json keeps insertion order, whereas plain nlohmann::json would sort the keys by name.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["bundle_id"] = bundle_id;
  out["device_id"] = device_id;
  out["platform"] = platform;
  out["app_version"] = app_version;
  WriteOwnFields(out);
  return out.dump();
}

}  // namespace Zendrik::AnalyticsLite::Data
