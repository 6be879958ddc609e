/*
 * Keeps a bubble over its target icon and its arrow pointing at it. SetTarget stores the icon's
 * scene object and copies its description once; OnFrame then follows the icon. Positions are
 * compared in world x, while margins and the bubble's own move are in canvas units, so both are
 * converted by the parent's scale.
 */
#include "game/items/speech_bubble.h"

#include <algorithm>

#include "engine/data/field_table.h"
#include "engine/ui/rect_transform.h"

ENGINE_DEFINE_TYPE(SpeechBubble, engine::Behaviour) {
  fields.Field("arrow", &SpeechBubble::arrow)
      .Field("txt", &SpeechBubble::txt)
      .Field("screenMargin", &SpeechBubble::screenMargin)
      .Field("arrowInset", &SpeechBubble::arrowInset);
}

namespace {

// World x of a rect's left and right edges.
struct Span {
  float left = 0.f;
  float right = 0.f;
  float Middle() const { return (left + right) * 0.5f; }
};

Span SpanOf(const engine::RectTransform& rect) {
  // Opposite corners give both edges; min and max keep left below right even for a mirrored rect.
  const auto corners = rect.GetWorldCorners();
  return {std::min(corners[0].x, corners[2].x), std::max(corners[0].x, corners[2].x)};
}

// Clamps `x` into [low, high]; the middle of the two when the range is empty.
float Within(float x, float low, float high) {
  // std::clamp requires low <= high, so a bubble too wide for its room is centred instead.
  return low > high ? (low + high) * 0.5f : std::clamp(x, low, high);
}

}  // namespace

void SpeechBubble::SetTarget(OwnItemUI* obj) {
  if (!obj) {
    Target = nullptr;
    return;
  }
  Target = &obj->sceneObject();
  if (txt) txt->text = obj->strDesc();
}

void SpeechBubble::OnFrame() {
  if (!Target || !arrow) return;
  const auto* target = dynamic_cast<const engine::RectTransform*>(&Target->transform());
  const float aim = target ? SpanOf(*target).Middle() : Target->transform().position().x;

  auto* bubble = dynamic_cast<engine::RectTransform*>(&transform());
  const auto* area =
      bubble ? dynamic_cast<const engine::RectTransform*>(bubble->parent()) : nullptr;
  float arrowLow = aim, arrowHigh = aim;
  if (bubble && area) {
    // Canvas units to world units along x, from the parent's own scale.
    const float unit = area->rect().size.x > 0.f
                           ? (SpanOf(*area).right - SpanOf(*area).left) / area->rect().size.x
                           : 1.f;
    const Span room = SpanOf(*area);
    const Span now = SpanOf(*bubble);
    const float half = (now.right - now.left) * 0.5f;
    const float margin = screenMargin * unit;
    // With a unit of 1, a room from 0 to 400, a margin of 12 and a bubble 200 wide, the middle
    // stays in [112, 288]; an aim of 350 gives 288.
    const float middle = Within(aim, room.left + margin + half, room.right - margin - half);
    if (middle != now.Middle()) {
      glm::vec2 at = bubble->anchoredPosition();
      // Moves by the world difference turned back into canvas units, which leaves the anchors and
      // pivot out of the sum.
      at.x += (middle - now.Middle()) / unit;
      bubble->SetAnchoredPosition(at);
    }
    // Built from the new middle, as the span read above predates the move. In the same example an
    // inset of 28 allows 216 to 360, so the arrow still reaches 350.
    arrowLow = middle - half + arrowInset * unit;
    arrowHigh = middle + half - arrowInset * unit;
  }
  engine::Transform& pointer = arrow->transform();
  glm::vec3 at = pointer.position();
  at.x = Within(aim, arrowLow, arrowHigh);
  if (at != pointer.position()) pointer.SetPosition(at);
}
