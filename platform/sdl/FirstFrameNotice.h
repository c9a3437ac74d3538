#pragma once

#include <string>

namespace platform::sdl {

// "first frame shown N ms after the process started": the line a window program writes to
// standard error once its first frame is on the screen, which the window benchmark reads. Where
// the start of the process cannot be learnt, the line ends after "shown".
[[nodiscard]] std::string FirstFrameNotice();

}  // namespace platform::sdl
