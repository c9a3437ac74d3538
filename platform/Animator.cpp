/*
 * Keeps a panel's boolean parameters and times its opening or closing from the last real change.
 */
#include "platform/Animator.h"

#include <algorithm>

#include "platform/DrawnChanges.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace platform {

void Animator::SetBool(const std::string& parameter, bool value) {
  const bool changed = GetBool(parameter) != value;
  parameters_[parameter] = value;
  // Setting the same value again must not restart the animation; a parameter never set reads as
  // false.
  if (!changed) {
    return;
  }
  NoticeDrawnChange();
  if (parameter == kOpenParameter) {
    changedAt_ = engine().clock().time();
    scene().NoticeDrawnMotionUntil(changedAt_ + kPlaySeconds);
  }
}

float Animator::PlayedShare(double now) const {
  if (changedAt_ < 0) {
    return 1;
  }
  // Changed at 10.0 and asked at 10.05, this gives 0.05 / 0.2 = 0.25.
  return static_cast<float>(std::clamp((now - changedAt_) / kPlaySeconds, 0.0, 1.0));
}

}  // namespace platform
