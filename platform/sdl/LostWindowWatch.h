#pragma once

#include <SDL.h>

namespace platform::sdl {

// Notices when another program destroys the game's X11 window (as `xdotool windowclose` or a
// window manager's "destroy" does), so that the loop can end as it does on a close. Without it,
// SDL's next request about the window fails and Xlib's default error handler ends the process
// with exit code 1. Errors about the lost window are expected from then on and are let pass;
// every other X error goes to the handler that was there before. On other video drivers it
// does nothing.
class LostWindowWatch {
 public:
  LostWindowWatch() = default;
  LostWindowWatch(const LostWindowWatch&) = delete;
  LostWindowWatch& operator=(const LostWindowWatch&) = delete;
  // Kept until after SDL has closed its display: its last requests name the lost window too.
  ~LostWindowWatch();

  void Watch(SDL_Window* window);
  // Waits for the answers to every request sent so far, so that errors about a lost window
  // arrive while they are still let pass: called once SDL has let the window go.
  void CatchLateErrors() const;
  void Notice(const SDL_Event& event);
  [[nodiscard]] bool IsLost() const;

 private:
  // Only an X11 window is watched; elsewhere (a browser) this stays false.
  [[maybe_unused]] bool watching_ = false;
};

}  // namespace platform::sdl
