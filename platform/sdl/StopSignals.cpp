#include "platform/sdl/StopSignals.h"

namespace platform::sdl {
namespace {

volatile std::sig_atomic_t stopAsked = 0;

void AskToStop(int /*signal*/) { stopAsked = 1; }

// A stop asked of an earlier loop is not this one's.
SignalHandler::Handler ForgetEarlierStops() {
  stopAsked = 0;
  return AskToStop;
}

}  // namespace

StopSignals::StopSignals()
    : interrupt_(SIGINT, ForgetEarlierStops()), terminate_(SIGTERM, AskToStop), hangUp_(SIGHUP, AskToStop) {}

bool StopSignals::IsStopAsked() const { return stopAsked != 0; }

}  // namespace platform::sdl
