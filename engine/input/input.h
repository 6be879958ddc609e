#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Key {
  Escape,  // the back key
  Enter,
  Space,
  Left,
  Right,
  Up,
  Down,
  F11,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Tab,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.f};  // screen pixels, origin bottom-left
  TouchPhase phase = TouchPhase::Began;
};

// One pointer or key event as a platform backend or a test pushed it.
struct InputEvent {
  enum class Kind { Move, Down, Up, KeyDown, KeyUp };
  Kind kind = Kind::Move;
  glm::vec2 position{0.f};  // Move, Down, Up
  Key key = Key::Escape;    // KeyDown, KeyUp
  // Made by the program from another event (the tap a key press makes): the watcher does not
  // see it, since that other event makes it again when it is played back.
  bool derived = false;
};

// This frame's pointer, touches and keys. Platform backends and tests push events between
// frames; the frame loop turns them into this frame's state at its start. The pointer is the
// mouse's left button or the first touch; positions are screen pixels with origin bottom-left.
class Input {
 public:
  void PushPointerMove(glm::vec2 position);
  void PushPointerDown(glm::vec2 position);
  void PushPointerUp(glm::vec2 position);
  void PushKeyDown(Key key);
  void PushKeyUp(Key key);
  void PushTouches(std::vector<Touch> touches);
  // A tap: press and release at one point, within one frame.
  void PushTap(glm::vec2 position);
  // The tap a key press makes (see InputEvent::derived): taken as any tap, not watched.
  void PushTapFromKey(glm::vec2 position);

  // Pushes one event of any kind.
  void Push(const InputEvent& event) { queue_.push_back(event); }

  void BeginFrame();
  // Sees every pointer and key event as the frame takes it in (a replay recorder), derived ones
  // aside; none: none. Touches are not seen.
  std::function<void(const InputEvent&)> watcher;

  bool GetMouseButtonDown(int button) const { return button == 0 && pressedThisFrame_; }
  bool GetMouseButton(int button) const { return button == 0 && (held_ || pressedThisFrame_); }
  bool GetMouseButtonUp(int button) const { return button == 0 && releasedThisFrame_; }
  glm::vec2 mousePosition() const { return position_; }
  // Where the pointer went down in this frame (a tap may also release in the same frame).
  glm::vec2 pressPosition() const { return pressPosition_; }

  bool GetKeyDown(Key key) const { return keysDown_[static_cast<int>(key)]; }
  // Whether `key` went down in this frame; it then counts as not down for the rest of the
  // frame, so one key press runs one action.
  bool TakeKeyDown(Key key) {
    const bool down = keysDown_[static_cast<int>(key)];
    keysDown_[static_cast<int>(key)] = false;
    return down;
  }
  bool GetKey(Key key) const { return keysHeld_[static_cast<int>(key)]; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }

 private:
  using EventKind = InputEvent::Kind;
  std::vector<InputEvent> queue_;
  std::vector<Touch> pendingTouches_;
  bool touchesPushed_ = false;

  glm::vec2 position_{0.f};
  glm::vec2 pressPosition_{0.f};
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool keysDown_[static_cast<int>(Key::Count)] = {};
  bool keysHeld_[static_cast<int>(Key::Count)] = {};
  std::vector<Touch> touches_;
};

}  // namespace engine
