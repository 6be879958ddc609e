/*
 * Finds the running engine's opener; the first request without one adds a recorder, which later
 * requests then find.
 */
#include "engine/app/url_opener.h"

#include <memory>

namespace engine {

UrlOpener& UrlOpener::Get() {
  Engine& engine = Engine::Get();
  if (auto* opener = engine.GetSystem<UrlOpener>()) return *opener;
  return InstallRecordingUrlOpener(engine);
}

RecordingUrlOpener& InstallRecordingUrlOpener(Engine& engine) {
  return engine.AddSystem(std::make_unique<RecordingUrlOpener>(), FrameStage::EndOfFrame);
}

}  // namespace engine
