#include "platform/Rounding.h"

#include <cmath>

namespace platform {

std::int32_t RoundToInt(double value) {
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
