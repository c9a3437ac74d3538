#pragma once

#include "platform/Vector3.h"

namespace klondike {

inline constexpr int kDefaultScreenWidth = 540;
inline constexpr int kDefaultScreenHeight = 960;

// Where a world point of the table shows on a screen of the default window's size, through the
// scene's camera.
[[nodiscard]] platform::ScreenPoint TableScreenPoint(platform::Vector3 point);

}  // namespace klondike
