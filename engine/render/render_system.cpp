/*
 * Composes a draw list from the engine's state and hands it to the display, either in the Draw
 * stage or when its pixels are asked for, while a separate system presents it at the end of the
 * frame.
 */
#include "engine/render/render_system.h"

#include "engine/render/sdl_display.h"
#include "engine/render/world_draw.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, std::shared_ptr<SdlDisplay> display,
                           bool composeEveryFrame)
    : engine_(engine), display_(std::move(display)), composeEveryFrame_(composeEveryFrame) {}

void RenderSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::Draw || !composeEveryFrame_ || engine_.paused()) return;
  Compose();
}

void RenderSystem::Compose() {
  const Color background = ComposeFrame(engine_, frame_);
  display_->DrawFrame(background, frame_);
  composedAny_ = true;
  composedFrame_ = engine_.time().frameCount();
}

void RenderSystem::ComposeIfStale() {
  // With composedFrame_ and the frame count both 7, the picture is kept; composedAny_ is needed
  // because composedFrame_ starts at 0 before anything is composed.
  if (composeEveryFrame_ || (composedAny_ && composedFrame_ == engine_.time().frameCount())) return;
  Compose();
}

bool RenderSystem::ReadScreen(Texture& into) {
  ComposeIfStale();
  return display_->ReadFrame(into);
}

PresentSystem::PresentSystem(std::shared_ptr<SdlDisplay> display) : display_(std::move(display)) {}

void PresentSystem::OnStage(FrameStage stage) {
  if (stage == FrameStage::EndOfFrame) display_->Present();
}

}  // namespace engine
