#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {
class Engine;
}

namespace klondike {

// The state of the game as one JSON object, for tests, bug reports and benchmarks.
[[nodiscard]] nlohmann::json DumpState(const platform::Engine& engine);

// Writes the state JSON to a file; returns what went wrong, or nothing.
[[nodiscard]] std::string WriteStateDump(const platform::Engine& engine, const std::string& path);

}  // namespace klondike
