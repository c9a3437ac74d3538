#include "platform/sdl/StopSignals.h"

namespace platform::sdl {
namespace {

volatile std::sig_atomic_t stopAsked = 0;

void AskToStop(int /*signal*/) { stopAsked = 1; }

void Handle(int signal, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = AskToStop;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &previous);
}

}  // namespace

StopSignals::StopSignals() {
  stopAsked = 0;
  Handle(SIGINT, previousInterrupt_);
  Handle(SIGTERM, previousTerminate_);
  Handle(SIGHUP, previousHangUp_);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
  sigaction(SIGHUP, &previousHangUp_, nullptr);
}

bool StopSignals::IsStopAsked() const { return stopAsked != 0; }

}  // namespace platform::sdl
