#pragma once

#include <csignal>

namespace platform::sdl {

// While it lives, `handler` answers the signal; the handler there before comes back when it goes.
class SignalHandler {
 public:
  using Handler = void (*)(int);

  SignalHandler(int signal, Handler handler);
  SignalHandler(const SignalHandler&) = delete;
  SignalHandler& operator=(const SignalHandler&) = delete;
  ~SignalHandler();

 private:
  int signal_;
  struct sigaction previous_ {};
};

}  // namespace platform::sdl
