#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

// The dissolve transition's picture: the last frame of the old scene, captured into a texture
// (24-bit RGB, no mipmaps) and shown on `image`, which the transition's clips then dissolve
// away. The clips call SetImageByScreenShot and EndLoading at their events.
class SceneLoading_Dissolve : public engine::Behaviour {
  ENGINE_TYPE(SceneLoading_Dissolve)

 public:
  engine::Ref<engine::Texture> loadingTexture;  // the capture; made by each, gone after EndLoading
  engine::Ref<engine::RawImage> image;          // the full-screen picture, set in the scene

  // Starts RecordFrame on this object.
  void SetImageByScreenShot();
  // At the end of the current frame, captures the screen into a new texture shown on `image`.
  engine::Routine RecordFrame();
  // Destroys the capture (and any earlier one still held).
  void EndLoading();

 protected:
  void OnDestroy() override;

 private:
  // The captures this behaviour made, owned here: a new capture does not release an earlier
  // one; EndLoading and the behaviour's end do.
  std::vector<std::unique_ptr<engine::Texture>> captures_;
};
