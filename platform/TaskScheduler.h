#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Task.h"
#include "platform/TaskHandle.h"

namespace platform {

class Component;
class Scene;

// Runs frame tasks by these rules:
// - Starting a task runs its first step at once, up to its first wait.
// - Once per frame, after the every-frame hooks, the waiting tasks whose wait is over resume in
//   the order they were started; a task started during a frame first resumes on a later frame.
//   A task counts as started before its first step, so a task started during that step (or any
//   later step) resumes after it.
// - `NextFrame()` resumes on the next frame; `Seconds(s)` on the first frame whose time is at
//   least s past the time of the frame on which the wait began.
// - A task ends when it returns, when its handle ends it, or when its owner (the component that
//   started it) or the owner's object is destroyed; it is never resumed again, and its coroutine
//   is destroyed at the end of the frame, before the objects destroyed in that frame are.
// - A motion is a task that moves one object. An object has at most one motion: starting a
//   motion on it ends the one it had, so two slides never pull one object two ways.
// - An empty task (one that holds no coroutine) is refused: it fails an assertion, and where
//   assertions are off it is not started and its handle counts as ended.
class TaskScheduler {
 public:
  // `moved` names the object a motion moves; none for a task that is no motion.
  TaskHandle Start(Component& owner, Task task, std::int64_t frame, double time, ObjectId moved = kNoObject);
  void ResumeDue(const Scene& scene, std::int64_t frame, double time);
  // Destroys the tasks that have ended or whose owner is gone.
  void DropEnded(const Scene& scene);
  void DropAll() { tasks_.clear(); }
  // The tasks that have not ended, those whose owner went in this frame included.
  [[nodiscard]] std::size_t RunningCount() const;
  // Ends the motion of the object, if it has one.
  void EndMotionOf(ObjectId moved);
  // The object has a motion that has not ended.
  [[nodiscard]] bool HasMotion(ObjectId moved) const;

 private:
  struct Entry {
    Task task;
    ObjectId ownerObject = kNoObject;
    const Component* owner = nullptr;
    std::int64_t waitFrame = 0;
    double resumeAt = 0;
    ObjectId moved = kNoObject;
    std::shared_ptr<TaskHandle::State> state = std::make_shared<TaskHandle::State>();

    [[nodiscard]] bool HasEnded() const { return state->ended || task.IsDone(); }
  };

  // Notes what the entry waits for now that it has run a step, or that it has returned.
  static void NoteStep(Entry& entry, std::int64_t frame, double time);
  [[nodiscard]] static bool OwnerAlive(const Scene& scene, const Entry& entry);

  std::vector<Entry> tasks_;
};

}  // namespace platform
