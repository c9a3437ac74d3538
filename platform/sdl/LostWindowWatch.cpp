/*
 * Learns of the X11 window's loss by two routes, an X error that names it and a raw DestroyNotify
 * event, which set the same process-wide flag for IsLost to read. Watch has to come first, as it
 * records the window and display and installs the error handler; the destructor undoes this.
 * Without SDL's X11 driver the methods do nothing and IsLost is false.
 */
#include "platform/sdl/LostWindowWatch.h"

#include <SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xlib.h>
#endif

namespace platform::sdl {
namespace {

#ifdef SDL_VIDEO_DRIVER_X11

// Xlib has one error handler for the whole process, so the watched window is the process's too.
// The game opens one window at a time.
::Window watchedWindow = 0;
Display* watchedDisplay = nullptr;
bool windowLost = false;
XErrorHandler previousHandler = nullptr;

int LetLostWindowErrorsPass(Display* display, XErrorEvent* error) {
  // While no window is watched the id is 0, so that value must not count as a match.
  if (watchedWindow != 0 && error->resourceid == watchedWindow) {
    windowLost = true;
    return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

#endif

}  // namespace

LostWindowWatch::~LostWindowWatch() {
#ifdef SDL_VIDEO_DRIVER_X11
  if (watching_) {
    XSetErrorHandler(previousHandler);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    watchedWindow = 0;
    watchedDisplay = nullptr;
    windowLost = false;
  }
#endif
}

void LostWindowWatch::Watch(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // A second call must stop here: saving LetLostWindowErrorsPass as its own previousHandler would
  // make it call itself without end on an unrelated error.
  if (watching_ || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  watching_ = true;
  watchedWindow = info.info.x11.window;
  watchedDisplay = info.info.x11.display;
  windowLost = false;
  previousHandler = XSetErrorHandler(LetLostWindowErrorsPass);
  // The window's destruction comes only as a raw X event.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
  static_cast<void>(window);
#endif
}

void LostWindowWatch::CatchLateErrors() const {
#ifdef SDL_VIDEO_DRIVER_X11
  if (watching_ && watchedDisplay != nullptr) {
    // False keeps the queued events, so a waiting DestroyNotify can still be read.
    XSync(watchedDisplay, False);
  }
#endif
}

void LostWindowWatch::Notice(const SDL_Event& event) {
#ifdef SDL_VIDEO_DRIVER_X11
  if (!watching_ || event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) {
    return;
  }
  const XEvent& raw = event.syswm.msg->msg.x11.event;
  if (raw.type == DestroyNotify && raw.xdestroywindow.window == watchedWindow) {
    windowLost = true;
  }
#else
  static_cast<void>(event);
#endif
}

bool LostWindowWatch::IsLost() const {
#ifdef SDL_VIDEO_DRIVER_X11
  return watching_ && windowLost;
#else
  return false;
#endif
}

}  // namespace platform::sdl
