#pragma once

namespace platform::sdl {

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(WindowSize, WindowSize) = default;
};

// The first window's size: the preferred size where the display's usable area (without its
// panels) has room for it and for the window's title bar, else the same shape as large as fits.
[[nodiscard]] WindowSize FitToUsableArea(WindowSize preferred, WindowSize usable);

// The smallest the player may make the window: half the game's own size (270 by 480), but never
// more than the first window on either side.
[[nodiscard]] WindowSize MinimumWindowSize(WindowSize first);

}  // namespace platform::sdl
