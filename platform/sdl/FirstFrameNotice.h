#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::sdl {

// "first frame shown N ms after the process started": the line a window program writes to
// standard error once its first frame is on the screen, which the window benchmark reads. Where
// the start of the process cannot be learnt, the line ends after "shown".
[[nodiscard]] std::string FirstFrameNotice();

// The milliseconds since the process started, none where that cannot be learnt.
[[nodiscard]] std::optional<double> MillisecondsSinceProcessStart();

// Notes that a step of the start-up has ended now, for the start-up timeline. Main thread only.
void MarkStartUpStep(std::string_view step);

// The steps noted so far, one a line with the milliseconds after the process started at which each
// ended and the milliseconds it took ("  112.4  +31.0  window open"), under a heading line; empty
// when none was noted.
[[nodiscard]] std::string StartUpTimeline();

}  // namespace platform::sdl
