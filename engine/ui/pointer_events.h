#pragma once

#include <glm/vec2.hpp>

namespace engine {

class SceneObject;

// What a pointer handler is told. Positions are screen pixels with origin bottom-left.
struct PointerEvent {
  glm::vec2 position{0.f};       // where the pointer is now
  glm::vec2 pressPosition{0.f};  // where the current press began
  glm::vec2 delta{0.f};          // movement since the previous frame's event
  // The topmost ray-cast target under the pointer when the event was made (none over empty
  // space); the handler may sit on one of its ancestors.
  SceneObject* hitObject = nullptr;
  bool dragging = false;
};

// Behaviours implement the interfaces for the events they want. The UI system delivers each
// event to every active, enabled behaviour implementing it on the nearest object, starting at
// the topmost ray-cast target and walking up its ancestors, that has one.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Sent to the object that got the pointer-down, where the pointer is released.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// Press and release on the same handler object, with no drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// The pointer moved onto or off the nearest object with an enter handler.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};

// A drag starts once a held pointer has moved the system's drag threshold away from where it
// was pressed. The drag events go to the nearest object with a drag handler above the pressed
// target; begin and end go to the begin/end handlers on that same object.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
