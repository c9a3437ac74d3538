/*
 * Installs a signal handler and restores the saved one, so overlapping handlers must end in
 * reverse order.
 */
#include "platform/sdl/SignalHandler.h"

namespace platform::sdl {

SignalHandler::SignalHandler(int signal, Handler handler) : signal_(signal) {
  // Zeroed flags leave out SA_RESTART: a signal may interrupt blocking calls.
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &previous_);
}

SignalHandler::~SignalHandler() { sigaction(signal_, &previous_, nullptr); }

}  // namespace platform::sdl
