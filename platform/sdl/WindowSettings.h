#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::sdl {

// The window's frame rate, held by sleeping rather than by vertical sync.
inline constexpr double kWindowFramesPerSecond = 60;

enum class WindowVisibility { Shown, Hidden };

struct WindowSettings {
  int width = 540;
  int height = 960;
  WindowVisibility visibility = WindowVisibility::Shown;
  // Runs before each frame; returning false ends the loop.
  std::function<bool()> beforeFrame;
  // Where to write what the window shows when the loop ends.
  std::optional<std::string> screenshotPath;
};

}  // namespace platform::sdl
