#pragma once

#include <cstddef>
#include <cstdint>

namespace klondike {

// How far a run may be asked to go: beyond these a value is a slip, not a wish, and is refused
// before the run begins rather than running for days or filling memory.
inline constexpr std::int64_t kMostFrames = 10'000'000;
inline constexpr double kShortestFrame = 0.0001;
inline constexpr double kLongestFrame = 1.0;
inline constexpr std::size_t kMostScriptBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMostScriptLineBytes = 4096;

}  // namespace klondike
