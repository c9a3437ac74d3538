#pragma once

#include "platform/sdl/WindowSettings.h"

namespace platform {
class Engine;
}

namespace platform::sdl {

// Runs the engine, whose scene is loaded, in a window at up to 60 frames a second until the
// window is closed (by the player, or destroyed by another program), SIGINT, SIGTERM or SIGHUP
// comes, or the frame hook says to stop; the engine hears of that end, and of the application
// going to the background or being ended by the system. While the window is minimised or hidden or the
// application is in the background, no frame runs and the game's clock stands still. Returns the exit code: 0, or 1 when the window
// cannot be opened or the screenshot cannot be written (the reason is on standard error).
[[nodiscard]] int RunWindow(Engine& engine, const WindowSettings& settings);

}  // namespace platform::sdl
