#pragma once

#include "platform/GameObject.h"
#include "platform/Task.h"
#include "platform/Vector3.h"

namespace platform {

class Scene;

// Where a slide takes its object: `offset` from the object `follow`, which may itself be
// moving, or with none the world position `offset`.
struct SlideTarget {
  ObjectId follow = kNoObject;
  Vector3 offset;
};

// Moves the object straight towards its target at `speed` world units a second of game time,
// one step a frame, and lands exactly on it. Ends on arrival, or when the object or the object
// it follows is gone. Start it as the object's motion, so that a later slide replaces it.
[[nodiscard]] Task Slide(const Scene& scene, ObjectId object, SlideTarget target, float speed);

}  // namespace platform
