#pragma once

#include <SDL.h>

namespace platform::sdl {

// Whether anyone can see the game: while the window is minimised or hidden, or the application
// is in the background, the frame loop and the game's clock stand still.
class PauseReasons {
 public:
  void Notice(const SDL_Event& event);
  [[nodiscard]] bool IsPaused() const { return minimised_ || hidden_ || inBackground_; }

 private:
  void NoticeWindow(const SDL_WindowEvent& event);

  bool minimised_ = false;
  bool hidden_ = false;
  bool inBackground_ = false;
};

}  // namespace platform::sdl
