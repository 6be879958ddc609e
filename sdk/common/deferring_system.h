#pragma once

#include "engine/core/engine.h"
#include "sdk/common/deferred_calls.h"

namespace sdk {

// An engine system that answers later: the calls it queues in `deferred()` run at
// FrameStage::AfterInput, due times read on the engine's real time since start. Added to the
// engine at that stage.
class DeferringSystem : public engine::EngineSystem {
 public:
  void OnStage(engine::FrameStage stage) override;

 protected:
  DeferredCalls& deferred() { return deferred_; }

 private:
  DeferredCalls deferred_;
};

}  // namespace sdk
