#pragma once

#include <csignal>

namespace platform::sdl {

// While it lives, SIGINT, SIGTERM and SIGHUP (a terminal closed under the game) ask the window
// loop to end, as closing the window does, instead of ending the process on the spot; the
// handlers there before come back when it goes.
class StopSignals {
 public:
  StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  ~StopSignals();

  [[nodiscard]] bool IsStopAsked() const;

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
  struct sigaction previousHangUp_ {};
};

}  // namespace platform::sdl
