#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {
class Engine;
}

namespace klondike {

// The state of the game as one JSON object, for tests, bug reports and benchmarks.
[[nodiscard]] nlohmann::json DumpState(const platform::Engine& engine);

// The state JSON with where things are on the screen, for a driver that touches the screen itself:
// "screen": {"width", "height" (pixels), "origin" (the screen point of the world's origin),
// "unitX", "unitY" (the screen step of one world unit along x and y), "controls" (each control a
// tap now reaches, by name, with the screen point of its centre)}.
[[nodiscard]] nlohmann::json DumpStateWithScreen(const platform::Engine& engine);

// Writes the state JSON to a file; returns what went wrong, or nothing.
[[nodiscard]] std::string WriteStateDump(const platform::Engine& engine, const std::string& path);

}  // namespace klondike
