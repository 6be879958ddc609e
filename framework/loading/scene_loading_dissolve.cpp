/*
 * Captures the screen for the dissolve picture and holds the textures until the transition or this
 * behaviour ends.
 */
#include "framework/loading/scene_loading_dissolve.h"

#include "engine/data/field_table.h"
#include "engine/render/screen_capture.h"

ENGINE_DEFINE_TYPE(SceneLoading_Dissolve, engine::Behaviour) {
  fields.Field("image", &SceneLoading_Dissolve::image);
}

void SceneLoading_Dissolve::SetImageByScreenShot() {
  StartRoutine(RecordFrame());
}

engine::Routine SceneLoading_Dissolve::RecordFrame() {
  // Waits so that the capture holds the finished frame.
  co_await engine::WaitEndOfFrame{};
  auto capture = std::make_unique<engine::Texture>(0, 0, engine::TextureFormat::RGB24);
  engine::CaptureScreen(*capture);
  // Taken before the move, which empties capture but leaves the texture at the same address.
  loadingTexture = capture.get();
  captures_.push_back(std::move(capture));
  if (image) image->texture = loadingTexture;
}

void SceneLoading_Dissolve::EndLoading() {
  captures_.clear();
}

void SceneLoading_Dissolve::OnDestroy() {
  captures_.clear();
}
