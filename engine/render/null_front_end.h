/*
 * A front end that does nothing around a frame, so frames never wait.
 */
#pragma once

#include "engine/render/front_end.h"

namespace engine {

class NullFrontEnd final : public FrontEnd {
 public:
  void BeginFrame(Engine&) override {}
  void EndFrame(Engine&) override {}
  bool SaveScreenshot(const std::string& path) override;
};

}  // namespace engine
