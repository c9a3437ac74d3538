#include "platform/sdl/WindowSizing.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

// Room left above the window for a title bar and its frame, which the window manager adds.
constexpr int kDecorationAllowance = 40;
constexpr WindowSize kSmallestPlayable{270, 480};

}  // namespace

WindowSize FitToUsableArea(WindowSize preferred, WindowSize usable) {
  const int roomWidth = usable.width;
  const int roomHeight = usable.height - kDecorationAllowance;
  if (preferred.width <= 0 || preferred.height <= 0 || roomWidth <= 0 || roomHeight <= 0) {
    return preferred;
  }
  const double scale = std::min({1.0, static_cast<double>(roomWidth) / preferred.width,
                                 static_cast<double>(roomHeight) / preferred.height});
  return {std::max(1, static_cast<int>(std::floor(preferred.width * scale))),
          std::max(1, static_cast<int>(std::floor(preferred.height * scale)))};
}

WindowSize MinimumWindowSize(WindowSize first) {
  return {std::min(kSmallestPlayable.width, first.width), std::min(kSmallestPlayable.height, first.height)};
}

}  // namespace platform::sdl
