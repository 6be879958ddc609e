/*
 * Refuses every screenshot with a logged error, since there are no pixels.
 */
#include "engine/render/null_front_end.h"

#include "engine/core/log.h"

namespace engine {

bool NullFrontEnd::SaveScreenshot(const std::string& path) {
  LogError("no screenshot for " + path + ": a headless run draws nothing");
  return false;
}

}  // namespace engine
