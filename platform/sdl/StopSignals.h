#pragma once

#include "platform/sdl/SignalHandler.h"

namespace platform::sdl {

// While it lives, SIGINT, SIGTERM and SIGHUP (a terminal closed under the game) ask the window
// loop to end, as closing the window does, instead of ending the process on the spot; the
// handlers there before come back when it goes.
class StopSignals {
 public:
  StopSignals();

  [[nodiscard]] bool IsStopAsked() const;

 private:
  SignalHandler interrupt_;
  SignalHandler terminate_;
  SignalHandler hangUp_;
};

}  // namespace platform::sdl
