#pragma once

#include <cstdint>

namespace platform {

// Rounds to the nearest integer, halves to the even integer (2.5 gives 2, 3.5 gives 4).
// A value beyond the 32-bit range gives the nearest end of the range; not-a-number gives 0.
[[nodiscard]] std::int32_t RoundToInt(double value);

}  // namespace platform
