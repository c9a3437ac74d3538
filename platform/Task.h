#pragma once

#include <exception>
#include <utility>

// Some standard libraries (the web's libc++ 13) have coroutines only in their experimental
// header; the names used below are the same in both.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coroutines {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::coroutines
#else
#include <experimental/coroutine>
namespace platform::coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::coroutines
#endif

namespace platform {

// What a suspended frame task waits for.
struct TaskWait {
  enum class Kind { NextFrame, Seconds };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
};

// A frame task: a coroutine that steps once per resumption and waits with
// `co_await NextFrame()` or `co_await Seconds(s)`. It does nothing until a scheduler starts it.
class Task {
 public:
  struct promise_type {
    TaskWait wait;

    Task get_return_object() { return Task(coroutines::coroutine_handle<promise_type>::from_promise(*this)); }
    coroutines::suspend_always initial_suspend() noexcept { return {}; }
    coroutines::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coroutines::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle_); }
  [[nodiscard]] bool IsDone() const { return !handle_ || handle_.done(); }
  [[nodiscard]] const TaskWait& wait() const { return handle_.promise().wait; }
  void Resume() {
    // The handle is copied first: a step may start tasks that move this wrapper.
    Handle handle = handle_;
    handle.resume();
  }

 private:
  explicit Task(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }

  Handle handle_;
};

class TaskAwaiter {
 public:
  explicit TaskAwaiter(TaskWait wait) : wait_(wait) {}
  [[nodiscard]] bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const noexcept { handle.promise().wait = wait_; }
  void await_resume() const noexcept {}

 private:
  TaskWait wait_;
};

// Resumes the task on the next frame.
[[nodiscard]] inline TaskAwaiter NextFrame() { return TaskAwaiter({TaskWait::Kind::NextFrame, 0}); }

// Resumes the task on the first frame at which at least `seconds` of game time have passed.
[[nodiscard]] inline TaskAwaiter Seconds(double seconds) {
  return TaskAwaiter({TaskWait::Kind::Seconds, seconds});
}

}  // namespace platform
