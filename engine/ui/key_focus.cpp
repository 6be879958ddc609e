/*
 * Moves a keyboard focus among the controls the pointer could hit and presses them by pushing a
 * tap at their centre, so a key press takes the same route as a click. Each AfterInput stage first
 * decides whether the old focus survives, then handles moving, then pressing. The list of controls
 * is rebuilt on every relevant key press rather than kept, so it follows the current layout. The
 * overlay draws a ring around the focused control.
 */
#include "engine/ui/key_focus.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Controls whose centres are this close in height share a row of the reading order.
constexpr float kRowTolerance = 8.f;  // screen pixels

// The object itself counts as within; a null object gives false.
bool IsWithin(const SceneObject* object, const SceneObject& ancestor) {
  for (; object; object = object->parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

void AppendBar(DrawList& list, glm::vec2 min, glm::vec2 max, Color color) {
  DrawItem item;
  item.corners[0] = {min.x, min.y};
  item.corners[1] = {min.x, max.y};
  item.corners[2] = {max.x, max.y};
  item.corners[3] = {max.x, min.y};
  item.color = color;
  list.items.push_back(std::move(item));
}

// A square frame `width` wide whose outer edge is the box from `min` to `max`.
void AppendFrame(DrawList& list, glm::vec2 min, glm::vec2 max, float width, Color color) {
  AppendBar(list, min, {max.x, min.y + width}, color);
  AppendBar(list, {min.x, max.y - width}, max, color);
  AppendBar(list, min, {min.x + width, max.y}, color);
  AppendBar(list, {max.x - width, min.y}, max, color);
}

}  // namespace

glm::vec2 ScreenCentre(const SceneObject& object) {
  const auto* rect = dynamic_cast<const RectTransform*>(&object.transform());
  if (!rect) return glm::vec2(0.f);
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even of a rotated
  // rect.
  return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

KeyFocus::KeyFocus(Engine& engine) : engine_(engine) {}

KeyFocus& AddKeyFocus(Engine& engine) {
  // Comes first because IsReachable needs the UI system and answers false without one.
  AddUiSystem(engine);
  if (auto* existing = engine.GetSystem<KeyFocus>()) return *existing;
  return engine.AddSystem(std::make_unique<KeyFocus>(engine), FrameStage::AfterInput);
}

bool KeyFocus::IsReachable(const Selectable& control) const {
  if (!control.enabled() || !control.sceneObject().activeInHierarchy()) return false;
  if (!control.IsInteractable()) return false;
  auto* ui = engine_.GetSystem<UiSystem>();
  if (!ui) return false;
  const std::vector<GraphicHit> hits = ui->RaycastAll(ScreenCentre(control.sceneObject()));
  // The topmost hit must be the control or something below it, such as its label. A control
  // covered at its centre is therefore unreachable, and Press taps that same point.
  return !hits.empty() && IsWithin(hits.front().object, control.sceneObject());
}

std::vector<Selectable*> KeyFocus::ReachableControls() const {
  std::vector<Selectable*> controls;
  for (Component* component : engine_.scenes().FindObjectsOfType(Selectable::StaticType())) {
    auto* control = static_cast<Selectable*>(component);
    if (IsReachable(*control)) controls.push_back(control);
  }
  std::stable_sort(controls.begin(), controls.end(), [](Selectable* a, Selectable* b) {
    const glm::vec2 ca = ScreenCentre(a->sceneObject());
    const glm::vec2 cb = ScreenCentre(b->sceneObject());
    // Higher centres come first, as y grows upwards. Centres at y 500 and 495 share a row and
    // compare by x; at 500 and 480 the upper one wins.
    if (std::abs(ca.y - cb.y) > kRowTolerance) return ca.y > cb.y;
    return ca.x < cb.x;
  });
  return controls;
}

void KeyFocus::Press(const Selectable& control) {
  engine_.input().PushTapFromKey(ScreenCentre(control.sceneObject()));
  // Tells the next AfterInput stage that the coming mouse press is this tap, so the focus is not
  // dropped for it.
  ownTapPending_ = true;
}

void KeyFocus::OnStage(FrameStage stage) {
  if (stage != FrameStage::AfterInput) return;
  Input& input = engine_.input();
  // A press of the player's own drops the focus; the tap a key pushed keeps it.
  if (input.GetMouseButtonDown(0) && !ownTapPending_) focused_.Reset();
  // Cleared whether or not a press came, so the exemption lasts a single stage.
  ownTapPending_ = false;
  // Drops a focus whose control was hidden, covered or made non-interactable since the last stage,
  // before any key can act on it.
  if (focused_ && !IsReachable(*focused_)) focused_.Reset();

  const bool forward =
      input.GetKeyDown(Key::Tab) || (arrowsMoveFocus && input.GetKeyDown(Key::Right));
  const bool back = arrowsMoveFocus && input.GetKeyDown(Key::Left);
  const bool press = input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space);
  if (!forward && !back && !press) return;

  const std::vector<Selectable*> controls = ReachableControls();
  if (forward || back) {
    // With nothing to focus the key is not taken and stays available to others.
    if (controls.empty()) return;
    const auto at = std::find(controls.begin(), controls.end(), focused_.Get());
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    std::ptrdiff_t index = at - controls.begin();
    // With no focus yet, forward starts at the first control and back at the last. Forward wins if
    // both were pressed.
    if (at == controls.end()) {
      index = forward ? 0 : count - 1;
    } else {
      // Adding count - 1 steps back without a negative remainder: of 3 controls, back from 0 gives
      // 2 % 3 = 2, and forward from 2 gives 3 % 3 = 0.
      index = (index + (forward ? 1 : count - 1)) % count;
    }
    focused_ = controls[static_cast<std::size_t>(index)];
    input.TakeKeyDown(Key::Tab);
    if (arrowsMoveFocus) {
      input.TakeKeyDown(Key::Left);
      input.TakeKeyDown(Key::Right);
    }
    return;
  }
  const Selectable* target = focused_.Get();
  if (!target) {
    // Without a focus, the first default button in reading order is pressed; the list holds only
    // reachable controls, so a covered default button is passed over.
    for (Selectable* control : controls) {
      if (auto* button = dynamic_cast<Button*>(control); button && button->isDefault) {
        target = button;
        break;
      }
    }
  }
  // Leaves Enter and Space untaken when there is nothing to press.
  if (!target) return;
  Press(*target);
  input.TakeKeyDown(Key::Enter);
  input.TakeKeyDown(Key::Space);
}

void KeyFocus::CollectOverlay(DrawList& list) {
  if (!focused_) return;
  const auto* rect = dynamic_cast<const RectTransform*>(&focused_->sceneObject().transform());
  if (!rect) return;
  const auto corners = rect->GetWorldCorners();
  // Grows a box around all corners, so a rotated control gets an upright ring that encloses it.
  glm::vec2 min(corners[0]), max(corners[0]);
  for (const glm::vec3& corner : corners) {
    min = glm::min(min, glm::vec2(corner));
    max = glm::max(max, glm::vec2(corner));
  }
  const float shade = ringShadeWidth;
  // Ring plus shade on both sides: a ring of 3 with shade 1 makes a band 5 wide, whose inner edge
  // touches the control's box.
  const float outer = ringWidth + 2.f * shade;
  min -= glm::vec2(outer);
  max += glm::vec2(outer);
  AppendFrame(list, min, max, outer, ringShadeColor);
  // Added after the shade and inset by its width, so the ring covers the middle of the band and
  // leaves a shade line on either side.
  AppendFrame(list, min + glm::vec2(shade), max - glm::vec2(shade), ringWidth, ringColor);
}

}  // namespace engine
