#pragma once

#include <atomic>
#include <memory>

namespace platform {

// Work too long for one frame, cut into steps. A worker with threads runs the steps on a thread
// of its own; one without threads runs them on the frame loop's thread between frames, a few at
// a time or all at once. Either way the result comes back on the frame loop's thread.
class BackgroundJob {
 public:
  virtual ~BackgroundJob() = default;
  // Does the next step and says whether steps remain. A step looks at `cancelled` as often as it
  // can afford, and ends early once it is set.
  [[nodiscard]] virtual bool Step(const std::atomic<bool>& cancelled) = 0;
  // Runs on the frame loop's thread once the last step is done, unless the work was cancelled.
  virtual void HandBack() = 0;
};

// The caller's hold on a started job: dropping it, or Cancel, cancels the job, whose result is
// then never handed back. A copy holds no job, so that a component copied from another (as a
// template's copy is) starts work of its own.
class BackgroundTicket {
 public:
  BackgroundTicket() = default;
  explicit BackgroundTicket(std::shared_ptr<std::atomic<bool>> cancelled) : cancelled_(std::move(cancelled)) {}
  BackgroundTicket(BackgroundTicket&& other) noexcept = default;
  BackgroundTicket& operator=(BackgroundTicket&& other) noexcept {
    Cancel();
    cancelled_ = std::move(other.cancelled_);
    return *this;
  }
  BackgroundTicket(const BackgroundTicket& /*other*/) {}
  BackgroundTicket& operator=(const BackgroundTicket& other) {
    if (this != &other) {
      Cancel();
    }
    return *this;
  }
  ~BackgroundTicket() { Cancel(); }

  void Cancel() {
    if (cancelled_ != nullptr) {
      cancelled_->store(true);
      cancelled_.reset();
    }
  }

 private:
  std::shared_ptr<std::atomic<bool>> cancelled_;
};

class BackgroundWorker {
 public:
  virtual ~BackgroundWorker() = default;
  [[nodiscard]] virtual BackgroundTicket Start(std::unique_ptr<BackgroundJob> job) = 0;
  // Called on the frame loop's thread once a frame: hands back the jobs whose steps are done.
  virtual void HandBackFinished() = 0;
  // Jobs started and neither handed back nor dropped after their cancel.
  [[nodiscard]] virtual std::size_t PendingCount() const = 0;
};

}  // namespace platform
