#pragma once

#include <memory>

namespace platform {

// Names a started frame task: it can end the task and tell whether the task has ended.
// A handle made by default names no task and counts as ended.
class TaskHandle {
 public:
  TaskHandle() = default;

  // The task has returned or been ended. A task whose owner went counts as ended from the end
  // of the frame on which its owner went.
  [[nodiscard]] bool HasEnded() const;
  // Ends the task: it is never resumed again and its coroutine is destroyed at the end of the
  // frame. Ending an ended task does nothing.
  void End() const;

 private:
  friend class TaskScheduler;

  struct State {
    bool ended = false;
  };

  explicit TaskHandle(const std::shared_ptr<State>& state) : state_(state) {}

  std::weak_ptr<State> state_;
};

}  // namespace platform
