#include "platform/Rounding.h"

#include <cmath>
#include <limits>

namespace platform {

std::int32_t RoundToInt(double value) {
  // Converting a value the integer cannot hold is undefined, so the range is settled first.
  constexpr double kLowest = std::numeric_limits<std::int32_t>::lowest();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value)) {
    return 0;
  }
  if (value <= kLowest) {
    return std::numeric_limits<std::int32_t>::lowest();
  }
  if (value >= kHighest) {
    return std::numeric_limits<std::int32_t>::max();
  }
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double rounded = floor;
  if (fraction > 0.5) {
    rounded = floor + 1;
  } else if (fraction == 0.5) {
    rounded = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace platform
