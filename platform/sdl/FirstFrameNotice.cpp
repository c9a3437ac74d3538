#include "platform/sdl/FirstFrameNotice.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace platform::sdl {
namespace {

// The start time is the 22nd field of /proc/self/stat, the 20th after the program's name.
constexpr int kFieldsBeforeStartTime = 19;

// When the process started, in seconds on the boot clock. The kernel keeps it in whole clock
// ticks (a hundredth of a second), so the middle of its tick is the best guess.
[[nodiscard]] std::optional<double> ProcessStartSeconds() {
  std::ifstream file("/proc/self/stat");
  std::string line;
  std::getline(file, line);
  // The name, in parentheses, may hold spaces and parentheses of its own.
  const std::size_t nameEnd = line.rfind(')');
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (nameEnd == std::string::npos || ticksPerSecond <= 0) {
    return std::nullopt;
  }
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string skipped;
  for (int field = 0; field < kFieldsBeforeStartTime; ++field) {
    fields >> skipped;
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) {
    return std::nullopt;
  }
  return (static_cast<double>(ticks) + 0.5) / static_cast<double>(ticksPerSecond);
}

[[nodiscard]] double BootClockSeconds() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

std::string FirstFrameNotice() {
  const std::optional<double> start = ProcessStartSeconds();
  if (!start.has_value()) {
    return "first frame shown";
  }
  const auto milliseconds = std::lround(std::max(0.0, BootClockSeconds() - *start) * 1000);
  return "first frame shown " + std::to_string(milliseconds) + " ms after the process started";
}

}  // namespace platform::sdl
