#include "engine/render/render_system.h"

#include "engine/render/sdl_display.h"
#include "engine/render/world_draw.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, std::shared_ptr<SdlDisplay> display)
    : engine_(engine), display_(std::move(display)) {}

void RenderSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::Draw || engine_.paused()) return;
  const Color background = ComposeFrame(engine_, frame_);
  display_->DrawFrame(background, frame_);
}

bool RenderSystem::ReadScreen(Texture& into) {
  return display_->ReadFrame(into);
}

PresentSystem::PresentSystem(std::shared_ptr<SdlDisplay> display) : display_(std::move(display)) {}

void PresentSystem::OnStage(FrameStage stage) {
  if (stage == FrameStage::EndOfFrame) display_->Present();
}

}  // namespace engine
