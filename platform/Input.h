#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector3.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  TouchPhase phase = TouchPhase::Began;
  ScreenPoint position;
};

// The touch and mouse state of the current frame. Front ends report raw events as they come;
// the engine turns them into this frame's state when the frame begins, so that a finger that
// comes down is seen as having just begun on exactly one frame, even when it went up again
// before that frame (it is then seen ending on the next one). Only the first finger is followed.
// Keys are named as SDL names them ("Escape", "AC Back" for a phone's back button, "Left"),
// with "ctrl+" before the name when the control key is held; a key pressed between two frames
// is seen down on the next frame only.
class Input {
 public:
  void FingerDown(ScreenPoint position) { events_.push_back({EventKind::Down, position}); }
  void FingerMoved(ScreenPoint position) { events_.push_back({EventKind::Move, position}); }
  void FingerUp(ScreenPoint position) { events_.push_back({EventKind::Up, position}); }
  void MouseButtonDown(ScreenPoint position) {
    mouseWentDown_ = true;
    mousePosition_ = position;
  }
  void MouseMoved(ScreenPoint position) { mousePosition_ = position; }
  void KeyPressed(std::string name) { pressedKeys_.push_back(std::move(name)); }

  void BeginFrame();
  // A control took this frame's touch: the game does not see it begin.
  void ConsumeTouch();
  void ConsumeMouseButton() { mousePressedThisFrame_ = false; }

  [[nodiscard]] int touchCount() const { return touch_.has_value() && !touchHidden_ ? 1 : 0; }
  [[nodiscard]] Touch GetTouch(int index) const;
  [[nodiscard]] bool GetMouseButtonDown(int button) const { return button == 0 && mousePressedThisFrame_; }
  [[nodiscard]] ScreenPoint mousePosition() const { return mousePosition_; }
  [[nodiscard]] bool GetKeyDown(std::string_view name) const;

 private:
  enum class EventKind { Down, Move, Up };
  struct Event {
    EventKind kind;
    ScreenPoint position;
  };

  void BeginTouchIfFingerCameDown();
  void FollowHeldFinger();

  std::deque<Event> events_;
  std::optional<Touch> touch_;
  bool touchHidden_ = false;
  bool mouseWentDown_ = false;
  bool mousePressedThisFrame_ = false;
  ScreenPoint mousePosition_;
  std::vector<std::string> pressedKeys_;
  std::vector<std::string> keysDownThisFrame_;
};

}  // namespace platform
