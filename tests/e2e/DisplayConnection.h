#pragma once

#include <string>

namespace klondike {

// Whether a client connects to the X display `name` now and is answered, as the game's window
// will be: the connection is made with Xlib, as SDL makes it, and closed again.
[[nodiscard]] bool DisplayAnswers(const std::string& name);

}  // namespace klondike
