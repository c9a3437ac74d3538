/*
 * Finds the frontmost active object whose enabled collider holds a point, in one pass over the
 * scene's objects that keeps the best candidate so far.
 */
#include "platform/HitTest.h"

#include <algorithm>
#include <cmath>

#include "platform/DrawOrder.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace platform {

bool Holds(const GameObject& object, Size size, Vector3 point) {
  // The scale's size counts without its sign, so a mirrored object is hit like any other. A width
  // of 2 scaled by -1.5 reaches 1.5 to each side of the centre, and a point exactly on the edge is
  // held.
  const Vector3 scale = object.worldScale();
  const Vector3 centre = object.position();
  return std::abs(point.x - centre.x) <= size.width * std::abs(scale.x) / 2 &&
         std::abs(point.y - centre.y) <= size.height * std::abs(scale.y) / 2;
}

GameObject* OverlapPoint(const Scene& scene, Vector3 point) { return OverlapPointIgnoring(scene, point, {}); }

GameObject* OverlapPointIgnoring(const Scene& scene, Vector3 point, const std::vector<ObjectId>& ignored) {
  GameObject* front = nullptr;
  for (const auto& object : scene.objects()) {
    if (object->IsMarkedForDestruction() || !object->activeInHierarchy() ||
        std::find(ignored.begin(), ignored.end(), object->id()) != ignored.end()) {
      continue;
    }
    const auto* collider = object->GetComponent<BoxCollider>();
    if (collider == nullptr || !collider->enabled || !Holds(*object, collider->size, point)) {
      continue;
    }
    // Objects come in scene order, so one that is not drawn before the front one is drawn over it.
    if (front == nullptr || !IsDrawnBefore(*object, *front)) {
      front = object.get();
    }
  }
  return front;
}

}  // namespace platform
