#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::sdl {

// The window's frame rate, held by sleeping rather than by vertical sync.
inline constexpr double kWindowFramesPerSecond = 60;

enum class WindowVisibility { Shown, Hidden };

// Whether the window's own diagnostics (the platform log, when the first frame was shown) go to
// standard error; a player's terminal stays quiet unless asked.
enum class Diagnostics { Quiet, StandardError };

struct WindowSettings {
  // The first window's size where the display has room for it; a smaller display gets the same
  // shape as large as its usable area allows.
  int width = 540;
  int height = 960;
  WindowVisibility visibility = WindowVisibility::Shown;
  // Runs before each frame; returning false ends the loop.
  std::function<bool()> beforeFrame;
  // Where to write what the window shows when the loop ends.
  std::optional<std::string> screenshotPath;
  Diagnostics diagnostics = Diagnostics::Quiet;
  // The game's state as one JSON text, for a front end that can be asked for it while it runs
  // (a page, from its console).
  std::function<std::string()> describeState;
  // Runs after the frame during which SIGUSR1 came, to make the game's state known.
  std::function<void()> stateAsked;
};

}  // namespace platform::sdl
