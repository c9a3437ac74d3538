/*
 * Both objects are looked up by id again after each wait, so a slide follows a moving target and
 * no pointer is kept across a suspension.
 */
#include "platform/Slide.h"

#include <optional>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace platform {
namespace {

std::optional<Vector3> PlaceOf(const Scene& scene, const SlideTarget& target) {
  if (target.follow == kNoObject) {
    return target.offset;
  }
  const GameObject* followed = scene.Find(target.follow);
  if (followed == nullptr) {
    return std::nullopt;
  }
  return followed->position() + target.offset;
}

}  // namespace

Task Slide(const Scene& scene, ObjectId object, SlideTarget target, float speed) {
  while (true) {
    GameObject* moving = scene.Find(object);
    const std::optional<Vector3> place = PlaceOf(scene, target);
    if (moving == nullptr || !place.has_value()) {
      co_return;
    }
    moving->SetPosition(MoveTowards(moving->position(), *place, speed * scene.engine().clock().deltaTime()));
    // Exact comparison can succeed because MoveTowards returns the target itself once it is within
    // one step.
    if (moving->position() == *place) {
      co_return;
    }
    co_await NextFrame();
  }
}

}  // namespace platform
