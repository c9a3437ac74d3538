#pragma once

#include "platform/Vector3.h"

namespace platform {

class GameObject;
class Scene;

// The object whose collider holds the point (x and y), the one drawn in front (smallest z)
// where colliders overlap; none when no collider holds it.
[[nodiscard]] GameObject* OverlapPoint(const Scene& scene, Vector3 point);

}  // namespace platform
