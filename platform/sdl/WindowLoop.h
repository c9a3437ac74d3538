#pragma once

#include "platform/sdl/WindowSettings.h"

namespace platform {
class Engine;
}

namespace platform::sdl {

// Runs the engine, whose scene is loaded, in a window at up to 60 frames a second until the
// window is closed or the frame hook says to stop. Returns the exit code: 0, or 1 when the window
// cannot be opened or the screenshot cannot be written (the reason is on standard error).
[[nodiscard]] int RunWindow(Engine& engine, const WindowSettings& settings);

}  // namespace platform::sdl
