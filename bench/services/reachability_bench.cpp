#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/net/network_reachability.h"
#include "sdk/reachability/reachability_verifier.h"

namespace {

// One look at the system's interfaces, as the verifier takes once a second.
void BM_InterfaceCheck(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::NetworkReachability::IsAnyNetworkConnected());
}
BENCHMARK(BM_InterfaceCheck);

// A frame of an otherwise empty engine, with (1) or without (0) a verifier that has no check
// address: what watching the network costs a frame.
void BM_FrameWithVerifier(benchmark::State& state) {
  engine::Engine engine;
  if (state.range(0) == 1) {
    engine.scenes().activeScene().CreateObject("Net")->AddComponent<sdk::ReachabilityVerifier>();
  }
  for (auto _ : state)
    engine.Step();
}
BENCHMARK(BM_FrameWithVerifier)->Arg(0)->Arg(1);

}  // namespace
