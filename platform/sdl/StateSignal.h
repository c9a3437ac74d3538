#pragma once

#include "platform/sdl/SignalHandler.h"

namespace platform::sdl {

// While it lives, SIGUSR1 asks the window loop for the game's state, which a program driving
// the window (an end-to-end test) waits on instead of guessing how long the game takes; the
// handler there before comes back when it goes.
class StateSignal {
 public:
  StateSignal();

  // Whether the state was asked for since the last call.
  [[nodiscard]] bool TakeRequest();

 private:
  SignalHandler handler_;
};

}  // namespace platform::sdl
