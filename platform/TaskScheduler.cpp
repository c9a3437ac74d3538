#include "platform/TaskScheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/Component.h"
#include "platform/Scene.h"

namespace platform {
namespace {

// Frame lengths summed in floating point fall a hair short of round figures (fifteen frames of
// 1/60 s against a 0.25 s wait); this much is taken as having passed.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

bool TaskHandle::HasEnded() const {
  const std::shared_ptr<State> state = state_.lock();
  return state == nullptr || state->ended;
}

void TaskHandle::End() const {
  if (const std::shared_ptr<State> state = state_.lock(); state != nullptr) {
    state->ended = true;
  }
}

TaskHandle TaskScheduler::Start(Component& owner, Task task, std::int64_t frame, double time, ObjectId moved) {
  assert(task.IsValid() && "an empty task cannot be started");
  if (!task.IsValid()) {
    return {};
  }
  if (moved != kNoObject) {
    EndMotionOf(moved);
  }
  // Listed before its first step runs, so that a task started during that step comes after it.
  tasks_.push_back(Entry{std::move(task), owner.gameObject().id(), &owner, frame, time, moved});
  const std::size_t index = tasks_.size() - 1;
  const TaskHandle handle(tasks_[index].state);
  tasks_[index].task.Resume();
  // The step may have started tasks and moved the list.
  NoteStep(tasks_[index], frame, time);
  return handle;
}

void TaskScheduler::EndMotionOf(ObjectId moved) {
  for (Entry& entry : tasks_) {
    if (entry.moved == moved) {
      entry.state->ended = true;
    }
  }
}

bool TaskScheduler::HasMotion(ObjectId moved) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [moved](const Entry& entry) { return entry.moved == moved && !entry.HasEnded(); });
}

void TaskScheduler::NoteStep(Entry& entry, std::int64_t frame, double time) {
  if (entry.task.IsDone()) {
    entry.state->ended = true;
    return;
  }
  entry.waitFrame = frame;
  const TaskWait& wait = entry.task.wait();
  entry.resumeAt = wait.kind == TaskWait::Kind::Seconds ? time + wait.seconds : time;
}

bool TaskScheduler::OwnerAlive(const Scene& scene, const Entry& entry) {
  const GameObject* object = scene.Find(entry.ownerObject);
  if (object == nullptr) {
    return false;
  }
  return std::any_of(object->components().begin(), object->components().end(), [&entry](const auto& component) {
    return component.get() == entry.owner && !component->IsDestroyed();
  });
}

void TaskScheduler::ResumeDue(const Scene& scene, std::int64_t frame, double time) {
  // Tasks started while this loop runs are appended and wait for a later frame.
  for (std::size_t index = 0; index < tasks_.size(); ++index) {
    Entry& entry = tasks_[index];
    if (entry.HasEnded() || entry.waitFrame >= frame || time + kTimeTolerance < entry.resumeAt ||
        !OwnerAlive(scene, entry)) {
      continue;
    }
    entry.task.Resume();
    // Resuming may have started tasks and moved the list.
    NoteStep(tasks_[index], frame, time);
  }
}

void TaskScheduler::DropEnded(const Scene& scene) {
  std::erase_if(tasks_, [&scene](const Entry& entry) { return entry.HasEnded() || !OwnerAlive(scene, entry); });
}

std::size_t TaskScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const Entry& entry) { return !entry.HasEnded(); }));
}

}  // namespace platform
