#include "engine/render/front_end.h"

#include "engine/render/null_front_end.h"

namespace engine {

std::unique_ptr<FrontEnd> CreateFrontEnd(Engine&, const FrontEndOptions&) {
  return std::make_unique<NullFrontEnd>();
}

}  // namespace engine
