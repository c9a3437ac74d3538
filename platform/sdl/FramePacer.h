#pragma once

#include <cstdint>

namespace platform::sdl {

// Holds the window loop to a steady frame rate without trusting vertical sync: it sleeps to an
// absolute deadline for each frame, and starts afresh when it has fallen more than a frame
// behind instead of racing to catch up.
class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond);

  // The real seconds since the previous frame began, at most a tenth of a second so that a
  // stall does not jump the game ahead; the first frame gets one frame's length.
  [[nodiscard]] double BeginFrame();
  void WaitForNextFrame();
  // After the loop has stood still: the next frame again gets one frame's length, so that the
  // game's clock does not count the pause.
  void Restart();

 private:
  std::uint64_t frequency_;
  std::uint64_t period_;
  std::uint64_t deadline_;
  std::uint64_t frameStart_ = 0;
};

}  // namespace platform::sdl
