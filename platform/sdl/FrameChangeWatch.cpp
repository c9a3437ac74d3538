/*
 * Remembers the change count, camera and clock time of the last look and compares them with the
 * present ones; until NoticeLooked first runs, the empty count makes MayHaveChanged true.
 */
#include "platform/sdl/FrameChangeWatch.h"

#include "platform/DrawnChanges.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace platform::sdl {

bool FrameChangeWatch::MayHaveChanged(const Scene& scene, const Camera& camera) const {
  return changeCount_ != DrawnChangeCount() || !(camera_ == camera) || lookedAt_ < scene.drawnMotionEnd();
}

void FrameChangeWatch::NoticeLooked(const Scene& scene, const Camera& camera) {
  changeCount_ = DrawnChangeCount();
  camera_ = camera;
  lookedAt_ = scene.engine().clock().time();
}

}  // namespace platform::sdl
