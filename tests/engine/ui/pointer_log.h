/*
 * A test component that takes part in pointer routing as a handler of press, release, click and
 * drag events. Each override passes a fixed event name to one private writer, so handlers that
 * share a log leave a single record in the order the events arrived.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace ui_test {

// Writes "<object>.<event>" to `log` for every pointer event it gets.
class PointerLog : public engine::Behaviour,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerClickHandler,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
  ENGINE_TYPE(PointerLog)

 public:
  // Not owned: the vector must outlive the events sent here. While it is null, events are still
  // handled but leave no line.
  std::vector<std::string>* log = nullptr;
  std::function<void()> onClick;

  void OnPointerDown(const engine::PointerEvent&) override { Write("down"); }
  void OnPointerUp(const engine::PointerEvent&) override { Write("up"); }
  void OnPointerClick(const engine::PointerEvent&) override {
    // Written before the callback runs, so the click is on record even when the callback throws.
    Write("click");
    if (onClick) onClick();
  }
  void OnBeginDrag(const engine::PointerEvent&) override { Write("beginDrag"); }
  void OnDrag(const engine::PointerEvent&) override { Write("drag"); }
  void OnEndDrag(const engine::PointerEvent&) override { Write("endDrag"); }

 private:
  void Write(const char* event);
};

}  // namespace ui_test
