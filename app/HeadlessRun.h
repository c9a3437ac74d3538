#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/InputScript.h"
#include "app/Options.h"

namespace platform {
class Engine;
}

namespace klondike {

// Writes what the screen shows as a PNG; returns what went wrong, or nothing.
using ScreenshotWriter = std::function<std::string(platform::Engine& engine, const std::string& path)>;

// Runs the game without a window: the input script, then the asked frames; then the dump and
// the screenshot. Returns the process's exit code.
[[nodiscard]] int RunHeadless(const Options& options, const ScreenshotWriter& writeScreenshot);

// Reads and checks the input script of the options, if any. Returns the exit code with which the
// run must stop (the message is on standard error), or nothing.
[[nodiscard]] std::optional<int> LoadInputScript(const Options& options, ParsedScript& script);

// The state dump and the screenshot that the options ask for at exit; returns the exit code.
[[nodiscard]] int WriteExitFiles(platform::Engine& engine, const Options& options, const ScreenshotWriter& writeScreenshot);

// The data directory of a run: the one given, or the platform's; made when missing. Returns
// what went wrong, or nothing.
[[nodiscard]] std::string PrepareDataDirectory(const Options& options, std::string& directory);

}  // namespace klondike
