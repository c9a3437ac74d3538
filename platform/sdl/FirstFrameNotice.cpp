#include "platform/sdl/FirstFrameNotice.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

struct StartUpStep {
  std::string name;
  double milliseconds = 0;
};

std::vector<StartUpStep>& StartUpSteps() {
  static std::vector<StartUpStep> steps;
  return steps;
}

std::string Milliseconds(double value) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(1);
  text << value;
  return text.str();
}

std::string RightAligned(std::string text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

std::optional<double> MillisecondsSinceProcessStart() {
#ifdef __EMSCRIPTEN__
  // A page's process starts when the browser begins to load the page; its clock counts from there.
  return emscripten_get_now();
#endif
  // Read once: the start does not move, and the file is slow to read beside the clock.
  static const std::optional<double> start = ProcessStartSeconds();
  if (!start.has_value()) {
    return std::nullopt;
  }
  return std::max(0.0, BootClockSeconds() - *start) * 1000;
}

std::string FirstFrameNotice() {
  const std::optional<double> milliseconds = MillisecondsSinceProcessStart();
  if (!milliseconds.has_value()) {
    return "first frame shown";
  }
  return "first frame shown " + std::to_string(std::lround(*milliseconds)) + " ms after the process started";
}

void MarkStartUpStep(std::string_view step) {
  if (const std::optional<double> milliseconds = MillisecondsSinceProcessStart(); milliseconds.has_value()) {
    StartUpSteps().push_back({std::string(step), *milliseconds});
  }
}

std::string StartUpTimeline() {
  const std::vector<StartUpStep>& steps = StartUpSteps();
  if (steps.empty()) {
    return {};
  }
  std::string text = "start-up: ms after the process started, ms the step took\n";
  double previous = 0;
  for (const StartUpStep& step : steps) {
    // A space always parts the columns, so that a step after a long wait cannot run them together.
    text += RightAligned(Milliseconds(step.milliseconds), 9) + " " +
            RightAligned("+" + Milliseconds(step.milliseconds - previous), 8) + "  " + step.name + "\n";
    previous = step.milliseconds;
  }
  return text;
}

}  // namespace platform::sdl
