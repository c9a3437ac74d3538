/*
 * Turns the queued finger events into at most one touch per frame. BeginFrame drops a touch that
 * ended on the last frame, then either follows the held finger or looks for a new one. Events it
 * does not use up stay queued for the next frame.
 */
#include "platform/Input.h"

#include <algorithm>
#include <utility>

namespace platform {

void Input::BeginFrame() {
  mousePressedThisFrame_ = mouseWentDown_;
  mouseWentDown_ = false;
  keysDownThisFrame_ = std::exchange(pressedKeys_, {});

  if (touch_.has_value() && (touch_->phase == TouchPhase::Ended || touch_->phase == TouchPhase::Canceled)) {
    touch_.reset();
  }
  if (touch_.has_value()) {
    FollowHeldFinger();
  } else {
    touchHidden_ = false;
    BeginTouchIfFingerCameDown();
  }
}

void Input::BeginTouchIfFingerCameDown() {
  // Moves and lifts without a touch are dropped. The search stops at the first Down, so a lift
  // queued behind it is seen as Ended on the next frame.
  while (!events_.empty()) {
    const Event event = events_.front();
    events_.pop_front();
    if (event.kind == EventKind::Down) {
      touch_ = Touch{TouchPhase::Began, event.position};
      return;
    }
  }
}

void Input::FollowHeldFinger() {
  bool moved = false;
  while (!events_.empty() && events_.front().kind != EventKind::Down) {
    const Event event = events_.front();
    events_.pop_front();
    touch_->position = event.position;
    if (event.kind == EventKind::Up) {
      // A finger that comes down again before this frame begins a new touch at once.
      if (!events_.empty() && events_.front().kind == EventKind::Down) {
        touch_ = Touch{TouchPhase::Began, events_.front().position};
        events_.pop_front();
        touchHidden_ = false;
        return;
      }
      touch_->phase = TouchPhase::Ended;
      return;
    }
    moved = true;
  }
  touch_->phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
}

void Input::ConsumeTouch() {
  if (touch_.has_value() && touch_->phase == TouchPhase::Began) {
    // The touch stays hidden through its moves and its end, until a new one begins.
    touchHidden_ = true;
  }
}

bool Input::GetKeyDown(std::string_view name) const {
  return std::find(keysDownThisFrame_.begin(), keysDownThisFrame_.end(), name) != keysDownThisFrame_.end();
}

Touch Input::GetTouch(int /*index*/) const { return touch_.value_or(Touch{}); }

}  // namespace platform
