#pragma once

#include <memory>

#include "platform/DrawnChanges.h"
#include "platform/TaskHandle.h"

namespace platform {

class Engine;
class GameObject;
class Scene;
class Task;

// A behaviour attached to a scene object. The engine calls its hooks by these rules:
// - Creation (`Awake`): when a scene loads, every component of the scene gets its creation
//   call, in creation order, before any first-frame call. A component added to a loaded scene
//   (directly or by copying a template) gets its creation call at once.
// - First frame (`Start`): once, on the first frame on which its object is active in the
//   hierarchy. Components that exist when a frame begins start before that frame's every-frame
//   calls; components made during a frame start at the end of that frame, before it is drawn.
// - Every frame (`Update`): once per frame while its object is active in the hierarchy and the
//   component is enabled, after it has started.
// - Leaving (`OnApplicationLeaving`): when the front end says the application is ending or going
//   to the background, where the system may end it unasked; every live component hears it,
//   shown or hidden, started or not.
// A destroyed component gets no further calls and its frame tasks end.
class Component {
 public:
  Component() = default;
  Component(const Component& other) : enabled(other.enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }
  [[nodiscard]] Scene& scene() const;
  [[nodiscard]] Engine& engine() const;

  [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
  [[nodiscard]] bool HasStarted() const { return started_; }

  // Starts a frame task owned by this component: its first step runs now; it ends when this
  // component or its object is destroyed, or through the handle. An empty task is refused
  // (an assertion; where assertions are off, the handle has ended).
  TaskHandle StartTask(Task task);
  // Starts a task owned by this component that moves `moved`; the motion `moved` had ends.
  TaskHandle StartMotion(const GameObject& moved, Task task);

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  // What must outlive the run is written now: nothing may be counted on to run afterwards.
  virtual void OnApplicationLeaving() {}

  // A copy for an object made from a template; the copy belongs to no object yet.
  [[nodiscard]] virtual std::unique_ptr<Component> Clone() const = 0;

  // A disabled widget or sprite is not drawn.
  Drawn<bool> enabled = true;

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* owner_ = nullptr;
  bool started_ = false;
  bool destroyed_ = false;
};

// Gives a component class its template copy.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  [[nodiscard]] std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace platform
