// What the HTTP client costs the frame: one Poll with transfers waiting on a silent server, and
// making and releasing a request.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/net/http_client.h"
#include "tests/engine/net/loopback_server.h"

namespace {

engine::HttpRequestOptions JsonPost(const std::string& url) {
  engine::HttpRequestOptions options;
  options.url = url + "/stat/uv";
  options.body = R"({"bundle_id":"com.trickery.shellgame","platform":"android"})";
  options.headers = {{"Content-Type", "application/json"}};
  return options;
}

void BM_PollWithTransfersInFlight(benchmark::State& state) {
  engine::Engine engine;
  engine::HttpClient client(engine.time());
  engine::test::SilentListener listener;
  std::vector<engine::HttpRequest> requests;
  for (int i = 0; i < state.range(0); ++i)
    requests.push_back(client.Send(JsonPost(listener.url())));
  // Connect and send everything first, so the loop measures a frame with nothing to do.
  for (int i = 0; i < 100; ++i) {
    client.Poll();
    while (listener.Accept(0)) {
    }
  }
  for (auto _ : state)
    client.Poll();
  state.counters["in flight"] = static_cast<double>(client.inFlightCount());
}
BENCHMARK(BM_PollWithTransfersInFlight)->Arg(1)->Arg(16)->Arg(64);

void BM_SendAndRelease(benchmark::State& state) {
  engine::Engine engine;
  engine::HttpClient client(engine.time());
  engine::test::SilentListener listener;
  for (auto _ : state) {
    engine::HttpRequest request = client.Send(JsonPost(listener.url()));
    benchmark::DoNotOptimize(request);
  }
}
BENCHMARK(BM_SendAndRelease);

}  // namespace
