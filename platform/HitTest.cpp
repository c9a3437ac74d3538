#include "platform/HitTest.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

namespace platform {

GameObject* OverlapPoint(const Scene& scene, Vector3 point) {
  GameObject* front = nullptr;
  for (const auto& object : scene.objects()) {
    if (object->IsMarkedForDestruction() || !object->activeInHierarchy()) {
      continue;
    }
    const auto* collider = object->GetComponent<BoxCollider>();
    if (collider == nullptr || !collider->enabled) {
      continue;
    }
    const Vector3 centre = object->position();
    const bool holds = std::abs(point.x - centre.x) <= collider->size.width / 2 &&
                       std::abs(point.y - centre.y) <= collider->size.height / 2;
    if (holds && (front == nullptr || centre.z < front->position().z)) {
      front = object.get();
    }
  }
  return front;
}

}  // namespace platform
