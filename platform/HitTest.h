#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Vector3.h"

namespace platform {

class Scene;

// Whether a rectangle of this size centred on the object, scaled by its world scale, holds the
// point (x and y).
[[nodiscard]] bool Holds(const GameObject& object, Size size, Vector3 point);

// The object whose collider holds the point (x and y), the one drawn in front where colliders
// overlap (see DrawOrder.h); none when no collider holds it.
[[nodiscard]] GameObject* OverlapPoint(const Scene& scene, Vector3 point);
// The same, as if the objects `ignored` were not there: what lies under a dragged card.
[[nodiscard]] GameObject* OverlapPointIgnoring(const Scene& scene, Vector3 point, const std::vector<ObjectId>& ignored);

}  // namespace platform
