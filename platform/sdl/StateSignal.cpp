#include "platform/sdl/StateSignal.h"

namespace platform::sdl {
namespace {

volatile std::sig_atomic_t stateAsked = 0;

void AskForState(int /*signal*/) { stateAsked = 1; }

// A state asked of an earlier loop is not this one's.
SignalHandler::Handler ForgetEarlierRequests() {
  stateAsked = 0;
  return AskForState;
}

}  // namespace

StateSignal::StateSignal() : handler_(SIGUSR1, ForgetEarlierRequests()) {}

bool StateSignal::TakeRequest() {
  if (stateAsked == 0) {
    return false;
  }
  stateAsked = 0;
  return true;
}

}  // namespace platform::sdl
