/*
 * Reaches the scene and engine through the owning object, and hands tasks to the engine's
 * scheduler with the current frame and time. The owner pointer starts null, so a constructor can
 * use none of this.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace platform {

Scene& Component::scene() const { return owner_->scene(); }

Engine& Component::engine() const { return owner_->scene().engine(); }

TaskHandle Component::StartTask(Task task) {
  Engine& owningEngine = engine();
  return owningEngine.tasks().Start(*this, std::move(task), owningEngine.clock().frame(), owningEngine.clock().time());
}

TaskHandle Component::StartMotion(const GameObject& moved, Task task) {
  Engine& owningEngine = engine();
  return owningEngine.tasks().Start(*this, std::move(task), owningEngine.clock().frame(), owningEngine.clock().time(),
                             moved.id());
}

}  // namespace platform
