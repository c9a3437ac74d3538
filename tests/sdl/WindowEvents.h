#pragma once

#include <SDL.h>

namespace platform::sdl::testing {

// A window event of the given kind, as SDL reports a change of the window's state.
inline SDL_Event WindowEvent(SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

}  // namespace platform::sdl::testing
