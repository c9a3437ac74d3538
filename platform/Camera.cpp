/*
 * Converts between screen pixels and world units around the view's centre, flipping y because
 * screen y grows downwards.
 */
#include "platform/Camera.h"

#include <algorithm>

namespace platform {

float Camera::PixelsPerUnit() const {
  // The smaller ratio fits the whole view: 540 by 960 pixels over 10 by 10 units gives 54.
  return std::min(screenWidth_ / visible_.width, screenHeight_ / visible_.height);
}

Vector3 Camera::ScreenToWorldPoint(ScreenPoint point) const {
  const float scale = PixelsPerUnit();
  return {centre_.x + (point.x - screenWidth_ / 2) / scale, centre_.y - (point.y - screenHeight_ / 2) / scale,
          centre_.z};
}

ScreenPoint Camera::WorldToScreenPoint(Vector3 point) const {
  const float scale = PixelsPerUnit();
  return {screenWidth_ / 2 + (point.x - centre_.x) * scale, screenHeight_ / 2 - (point.y - centre_.y) * scale};
}

}  // namespace platform
