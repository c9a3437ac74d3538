#pragma once

#include "platform/Vector3.h"

namespace platform {

// The main camera: an orthographic view of a world rectangle, fitted into the screen with its
// proportions kept (the spare screen is left as margins on two sides).
class Camera {
 public:
  void SetView(Vector3 centre, Size visibleWorld) {
    centre_ = centre;
    visible_ = visibleWorld;
  }
  void SetScreenSize(float widthPixels, float heightPixels) {
    screenWidth_ = widthPixels;
    screenHeight_ = heightPixels;
  }

  [[nodiscard]] Vector3 ScreenToWorldPoint(ScreenPoint point) const;
  [[nodiscard]] ScreenPoint WorldToScreenPoint(Vector3 point) const;
  // Screen pixels per world unit.
  [[nodiscard]] float PixelsPerUnit() const;

  [[nodiscard]] float screenWidth() const { return screenWidth_; }
  [[nodiscard]] float screenHeight() const { return screenHeight_; }
  [[nodiscard]] Vector3 centre() const { return centre_; }
  [[nodiscard]] Size visibleWorld() const { return visible_; }

  friend bool operator==(const Camera&, const Camera&) = default;

 private:
  Vector3 centre_;
  Size visible_{10, 10};
  float screenWidth_ = 540;
  float screenHeight_ = 960;
};

}  // namespace platform
