#include "platform/sdl/StateSignal.h"

namespace platform::sdl {
namespace {

volatile std::sig_atomic_t stateAsked = 0;

void AskForState(int /*signal*/) { stateAsked = 1; }

}  // namespace

StateSignal::StateSignal() {
  stateAsked = 0;
  struct sigaction action {};
  action.sa_handler = AskForState;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, &previous_);
}

StateSignal::~StateSignal() { sigaction(SIGUSR1, &previous_, nullptr); }

bool StateSignal::TakeRequest() {
  if (stateAsked == 0) {
    return false;
  }
  stateAsked = 0;
  return true;
}

}  // namespace platform::sdl
