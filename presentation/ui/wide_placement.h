#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"

// Sits on a UI rect under a root canvas whose ReferenceFit lays out wide screens apart (see
// ReferenceFit::wideAspect) and gives the rect another place there: while the canvas is wide the
// rect takes these anchors, pivot, size and position; otherwise the ones it was made with (taken
// the first time it is placed). Placed when enabled and whenever the canvas turns wide or back.
// Canvas units.
class WidePlacement : public engine::Behaviour {
  ENGINE_TYPE(WidePlacement)

 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.f, 100.f};
  glm::vec2 anchoredPosition{0.f, 0.f};
  // The rect's size is left as it is (another behaviour sizes it), in either place.
  bool keepsSize = false;

  // Takes the wide place or the one the rect was made with.
  void Place(bool wide);

 protected:
  void OnEnable() override;

 private:
  struct Layout {
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  };
  std::optional<Layout> made_;
  int placed_ = -1;  // 1 wide, 0 as made, -1 not yet placed
};
