#include "tests/e2e/DisplayConnection.h"

// Xlib's header defines macros (None, Bool, Status) that other headers use as names: it is read
// here alone.
#include <X11/Xlib.h>

namespace klondike {

bool DisplayAnswers(const std::string& name) {
  Display* connection = XOpenDisplay(name.c_str());
  if (connection == nullptr) {
    return false;
  }
  XCloseDisplay(connection);
  return true;
}

}  // namespace klondike
