#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/sdl/Window.h"

namespace platform {
class Engine;
}

namespace platform::sdl {

struct WindowSettings {
  int width = 540;
  int height = 960;
  WindowVisibility visibility = WindowVisibility::Shown;
  // Runs before each frame; returning false ends the loop.
  std::function<bool()> beforeFrame;
  // Where to write what the window shows when the loop ends.
  std::optional<std::string> screenshotPath;
};

// Runs the engine, whose scene is loaded, in a window at up to 60 frames a second until the
// window is closed or the frame hook says to stop. Returns the exit code: 0, or 1 when the window
// cannot be opened or the screenshot cannot be written (the reason is on standard error).
[[nodiscard]] int RunWindow(Engine& engine, const WindowSettings& settings);

}  // namespace platform::sdl
