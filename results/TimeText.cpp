/*
 * Formats seconds as minutes and two-digit seconds, without hours: 3600 gives 60:00.
 */
#include "results/TimeText.h"

namespace klondike {

std::string TimeText(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  return std::to_string(minutes) + (rest > 9 ? ":" : ":0") + std::to_string(rest);
}

}  // namespace klondike
