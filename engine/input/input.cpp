/*
 * Turns events pushed between frames into one frame's pointer, key and touch state. The push
 * functions only append to a queue, and BeginFrame replays it in arrival order, so the getters
 * change only when a frame starts. Touches bypass the queue: a pushed list is a whole snapshot
 * that replaces the previous one.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::PushPointerMove(glm::vec2 position) {
  queue_.push_back({EventKind::Move, position});
}
void Input::PushPointerDown(glm::vec2 position) {
  queue_.push_back({EventKind::Down, position});
}
void Input::PushPointerUp(glm::vec2 position) {
  queue_.push_back({EventKind::Up, position});
}
void Input::PushKeyDown(Key key) {
  queue_.push_back({EventKind::KeyDown, {}, key});
}
void Input::PushKeyUp(Key key) {
  queue_.push_back({EventKind::KeyUp, {}, key});
}

void Input::PushTouches(std::vector<Touch> touches) {
  // A second push before BeginFrame replaces the first. The flag lets an empty list count as a
  // push.
  pendingTouches_ = std::move(touches);
  touchesPushed_ = true;
}

void Input::PushTap(glm::vec2 position) {
  PushPointerMove(position);
  PushPointerDown(position);
  PushPointerUp(position);
}

void Input::PushTapFromKey(glm::vec2 position) {
  for (EventKind kind : {EventKind::Move, EventKind::Down, EventKind::Up}) {
    InputEvent event{kind, position};
    event.derived = true;
    queue_.push_back(event);
  }
}

void Input::BeginFrame() {
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  for (const InputEvent& event : queue_) {
    // Runs while queue_ is being iterated, so the watcher must not push events.
    if (watcher && !event.derived) watcher(event);
    switch (event.kind) {
      case EventKind::Move:
        position_ = event.position;
        break;
      case EventKind::Down:
        position_ = event.position;
        pressPosition_ = event.position;
        pressedThisFrame_ = true;
        held_ = true;
        break;
      case EventKind::Up:
        position_ = event.position;
        releasedThisFrame_ = true;
        // Down and Up in one frame leave held_ false with both frame flags set; GetMouseButton
        // still answers true through pressedThisFrame_.
        held_ = false;
        break;
      case EventKind::KeyDown:
        // A repeated KeyDown for a held key is no new press.
        if (!keysHeld_[static_cast<int>(event.key)]) keysDown_[static_cast<int>(event.key)] = true;
        keysHeld_[static_cast<int>(event.key)] = true;
        break;
      case EventKind::KeyUp:
        keysHeld_[static_cast<int>(event.key)] = false;
        break;
    }
  }
  queue_.clear();
  if (touchesPushed_) {
    touches_ = std::move(pendingTouches_);
    pendingTouches_.clear();
    touchesPushed_ = false;
  } else {
    // An Ended touch stays visible for one frame, then goes.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& touch : touches_)
      touch.phase = TouchPhase::Stationary;
  }
}

}  // namespace engine
