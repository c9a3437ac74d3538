/*
 * Turns SDL's window and application events into three separate flags, so that the end of one
 * reason does not lift another: a window both minimised and hidden stays paused after it is
 * restored, until it is shown.
 */
#include "platform/sdl/PauseReasons.h"

namespace platform::sdl {

void PauseReasons::Notice(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      NoticeWindow(event.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      inBackground_ = true;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      inBackground_ = false;
      break;
    default:
      break;
  }
}

void PauseReasons::NoticeWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window may come back maximised, so either event ends this reason.
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      break;
    default:
      break;
  }
}

}  // namespace platform::sdl
