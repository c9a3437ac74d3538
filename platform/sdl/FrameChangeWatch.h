#pragma once

#include <cstdint>
#include <optional>

#include "platform/Camera.h"

namespace platform {
class Scene;
}  // namespace platform

namespace platform::sdl {

// Tells, without building a draw list, whether the frame now may look other than the one last
// looked at: something the draw list reads has counted a change since, the camera or the
// screen is not the same, or a panel was still opening or closing when it was looked at. An
// idle frame then costs the same however many panels and widgets the scene holds.
class FrameChangeWatch {
 public:
  [[nodiscard]] bool MayHaveChanged(const Scene& scene, const Camera& camera) const;
  // The frame now has been looked at: drawn, or found to look as the one on the screen.
  void NoticeLooked(const Scene& scene, const Camera& camera);

 private:
  std::optional<std::uint64_t> changeCount_;
  Camera camera_;
  double lookedAt_ = 0;
};

}  // namespace platform::sdl
