#pragma once

#include <csignal>

namespace platform::sdl {

// While it lives, SIGUSR1 asks the window loop for the game's state, which a program driving
// the window (an end-to-end test) waits on instead of guessing how long the game takes; the
// handler there before comes back when it goes.
class StateSignal {
 public:
  StateSignal();
  StateSignal(const StateSignal&) = delete;
  StateSignal& operator=(const StateSignal&) = delete;
  ~StateSignal();

  // Whether the state was asked for since the last call.
  [[nodiscard]] bool TakeRequest();

 private:
  struct sigaction previous_ {};
};

}  // namespace platform::sdl
