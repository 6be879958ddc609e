// What the HttpClient is to the engine, whichever backend carries its requests.
#include "engine/net/http_client.h"

#include <memory>

#include "engine/core/engine.h"

namespace engine {

HttpClient& HttpClient::Get() {
  Engine& engine = Engine::Get();
  if (HttpClient* client = engine.GetSystem<HttpClient>()) return *client;
  return Install(engine);
}

HttpClient& HttpClient::Install(Engine& engine) {
  return engine.AddSystem(std::make_unique<HttpClient>(engine.time()), FrameStage::AfterInput);
}

}  // namespace engine
