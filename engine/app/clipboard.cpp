/*
 * Finds the running engine's clipboard; the first request without one adds an in-memory clipboard,
 * which later requests then find.
 */
#include "engine/app/clipboard.h"

#include <memory>

namespace engine {

Clipboard& Clipboard::Get() {
  Engine& engine = Engine::Get();
  if (auto* clipboard = engine.GetSystem<Clipboard>()) return *clipboard;
  return InstallKeptClipboard(engine);
}

KeptClipboard& InstallKeptClipboard(Engine& engine) {
  return engine.AddSystem(std::make_unique<KeptClipboard>(), FrameStage::EndOfFrame);
}

}  // namespace engine
