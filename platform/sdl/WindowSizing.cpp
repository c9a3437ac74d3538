#include "platform/sdl/WindowSizing.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// Room left above the window for a title bar and its frame, which the window manager adds.
constexpr int kDecorationAllowance = 40;
constexpr WindowSize kSmallestPlayable{270, 480};

}  // namespace

WindowSize FitToUsableArea(WindowSize preferred, WindowSize usable) {
  const long long roomWidth = usable.width;
  const long long roomHeight = usable.height - kDecorationAllowance;
  const bool known = preferred.width > 0 && preferred.height > 0 && roomWidth > 0 && roomHeight > 0;
  if (!known || (preferred.width <= roomWidth && preferred.height <= roomHeight)) {
    return preferred;
  }
  // Whole pixels, rounded down, so that the window never comes out larger than the room.
  if (roomWidth * preferred.height <= roomHeight * preferred.width) {
    return {static_cast<int>(roomWidth), std::max(1, static_cast<int>(roomWidth * preferred.height / preferred.width))};
  }
  return {std::max(1, static_cast<int>(roomHeight * preferred.width / preferred.height)), static_cast<int>(roomHeight)};
}

WindowSize MinimumWindowSize(WindowSize first) {
  return {std::min(kSmallestPlayable.width, first.width), std::min(kSmallestPlayable.height, first.height)};
}

}  // namespace platform::sdl
