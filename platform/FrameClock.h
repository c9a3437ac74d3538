#pragma once

#include <cstdint>

namespace platform {

// The frame loop's virtual clock: game code reads time only from here.
class FrameClock {
 public:
  void BeginFrame(double deltaSeconds) {
    ++frame_;
    deltaTime_ = deltaSeconds;
    time_ += deltaSeconds;
  }

  // Seconds since the application started, summed from the frame lengths.
  [[nodiscard]] double time() const { return time_; }
  // The length of the last frame in seconds.
  [[nodiscard]] float deltaTime() const { return static_cast<float>(deltaTime_); }
  [[nodiscard]] std::int64_t frame() const { return frame_; }

 private:
  std::int64_t frame_ = 0;
  double time_ = 0;
  double deltaTime_ = 0;
};

}  // namespace platform
