#include "analytics_lite/feature/net_dispatcher.h"

#include "analytics_lite/data/req_base.h"
#include "analytics_lite/feature/analytics_lite_behaviour.h"
#include "engine/net/http_client.h"
#include "engine/net/network_reachability.h"

namespace Zendrik::AnalyticsLite::Feature {

void NetDispatcher::Post(const Data::ReqBase& paramsJson, const std::string& url) {
  AnalyticsLiteBehaviour::StartCoroutine(RequestPost(url, paramsJson.ToJson()));
}

engine::Routine NetDispatcher::RequestPost(std::string url, std::string paramsJson) {
  if (!engine::NetworkReachability::IsAnyNetworkConnected()) co_return;

  engine::HttpRequestOptions options;
  options.method = "POST";
  options.url = std::move(url);
  options.body = std::move(paramsJson);
  options.headers = {{"Content-Type", "application/json"}};
  // A local of the routine: destroying the routine while it waits releases the request.
  engine::HttpRequest request = engine::HttpClient::Get().Send(std::move(options));
  co_await request;
  // The outcome is deliberately not examined: no log, no retry.
}

}  // namespace Zendrik::AnalyticsLite::Feature
