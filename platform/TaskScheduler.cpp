#include "platform/TaskScheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Scene.h"

namespace platform {
namespace {

// Frame lengths summed in floating point fall a hair short of round figures (fifteen frames of
// 1/60 s against a 0.25 s wait); this much is taken as having passed.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void TaskScheduler::Start(Component& owner, Task task, std::int64_t frame, double time, ObjectId moved) {
  if (moved != kNoObject) {
    EndMotionOf(moved);
  }
  Entry entry{std::move(task), owner.gameObject().id(), &owner, frame, time, moved};
  entry.task.Resume();
  if (entry.task.IsDone()) {
    return;
  }
  NoteWait(entry, frame, time);
  tasks_.push_back(std::move(entry));
}

void TaskScheduler::EndMotionOf(ObjectId moved) {
  for (Entry& entry : tasks_) {
    if (entry.moved == moved) {
      entry.ended = true;
    }
  }
}

void TaskScheduler::NoteWait(Entry& entry, std::int64_t frame, double time) {
  entry.waitFrame = frame;
  const TaskWait& wait = entry.task.wait();
  entry.resumeAt = wait.kind == TaskWait::Kind::Seconds ? time + wait.seconds : time;
}

bool TaskScheduler::OwnerAlive(const Scene& scene, const Entry& entry) {
  const GameObject* object = scene.Find(entry.ownerObject);
  if (object == nullptr) {
    return false;
  }
  return std::ranges::any_of(object->components(), [&entry](const auto& component) {
    return component.get() == entry.owner && !component->IsDestroyed();
  });
}

void TaskScheduler::ResumeDue(const Scene& scene, std::int64_t frame, double time) {
  // Tasks started while this loop runs are appended and wait for a later frame.
  for (std::size_t index = 0; index < tasks_.size(); ++index) {
    Entry& entry = tasks_[index];
    if (entry.ended || entry.task.IsDone() || entry.waitFrame >= frame || time + kTimeTolerance < entry.resumeAt ||
        !OwnerAlive(scene, entry)) {
      continue;
    }
    entry.task.Resume();
    // Resuming may have started tasks and moved the vector.
    Entry& resumed = tasks_[index];
    if (!resumed.task.IsDone()) {
      NoteWait(resumed, frame, time);
    }
  }
}

void TaskScheduler::DropEnded(const Scene& scene) {
  std::erase_if(tasks_, [&scene](const Entry& entry) {
    return entry.ended || entry.task.IsDone() || !OwnerAlive(scene, entry);
  });
}

}  // namespace platform
