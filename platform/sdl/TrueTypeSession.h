#pragma once

namespace platform::sdl {

// Keeps SDL_ttf initialised while it lives; sessions nest.
class TrueTypeSession {
 public:
  TrueTypeSession();
  TrueTypeSession(const TrueTypeSession&) = delete;
  TrueTypeSession& operator=(const TrueTypeSession&) = delete;
  ~TrueTypeSession();

  [[nodiscard]] bool IsReady() const { return ready_; }

 private:
  bool ready_ = false;
};

}  // namespace platform::sdl
