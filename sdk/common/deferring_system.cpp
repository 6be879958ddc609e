/*
 * Runs the queued answers once per AfterInput stage and ignores other stages.
 */
#include "sdk/common/deferring_system.h"

namespace sdk {

void DeferringSystem::OnStage(engine::FrameStage stage) {
  if (stage == engine::FrameStage::AfterInput) {
    deferred_.Run(engine::Engine::Get().time().realTimeSinceStart());
  }
}

}  // namespace sdk
