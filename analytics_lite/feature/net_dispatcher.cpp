#include "analytics_lite/feature/net_dispatcher.h"

#include "analytics_lite/data/req_base.h"
#include "analytics_lite/feature/analytics_lite_behaviour.h"
#include "engine/app/application.h"
#include "engine/net/http_client.h"
#include "engine/net/network_reachability.h"

namespace Zendrik::AnalyticsLite::Feature {

void NetDispatcher::Post(const Data::ReqBase& paramsJson, const std::string& url) {
  AnalyticsLiteBehaviour::StartCoroutine(RequestPost(url, paramsJson.ToJson()));
}

engine::HttpRequestOptions NetDispatcher::PostRequest(std::string url, std::string paramsJson) {
  engine::HttpRequestOptions options;
  options.method = "POST";
  options.url = std::move(url);
  options.body = std::move(paramsJson);
  options.headers = {{"Content-Type", "application/json"}};
  // Unlike the package's first design, a post has a time-out and a bounded answer: an
  // unanswered post would keep its socket for the whole run, and a long answer its memory.
  options.timeoutSeconds = kPostTimeoutSeconds;
  options.maxResponseBytes = kMaxResponseBytes;
  const engine::Engine* running = engine::Engine::Current();
  const auto* application = running ? running->GetSystem<engine::Application>() : nullptr;
  if (application) {
    const engine::Settings& settings = application->settings();
    const double timeout = settings.GetDouble("analytics.postTimeoutSeconds", kPostTimeoutSeconds);
    if (timeout > 0.0) options.timeoutSeconds = timeout;
    const double bytes = settings.GetDouble("analytics.maxResponseBytes", 0.0);
    if (bytes >= 1.0 && bytes <= 1e12) options.maxResponseBytes = static_cast<std::size_t>(bytes);
  }
  return options;
}

engine::Routine NetDispatcher::RequestPost(std::string url, std::string paramsJson) {
  if (!engine::NetworkReachability::IsAnyNetworkConnected()) co_return;

  // A local of the routine: destroying the routine while it waits releases the request.
  engine::HttpRequest request =
      engine::HttpClient::Get().Send(PostRequest(std::move(url), std::move(paramsJson)));
  co_await request;
  // The outcome is deliberately not examined: no log, no retry.
}

}  // namespace Zendrik::AnalyticsLite::Feature
