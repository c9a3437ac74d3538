#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/BackgroundWork.h"

namespace platform {

// Runs the jobs' steps on the frame loop's thread, for a platform without threads (a page built
// without them): each frame every job takes at least one step, and more while the frame's share
// of time lasts, the oldest job first. Finished jobs are handed back on the same call.
class FrameWorker : public BackgroundWorker {
 public:
  explicit FrameWorker(double secondsPerFrame = kSecondsPerFrame);

  [[nodiscard]] BackgroundTicket Start(std::unique_ptr<BackgroundJob> job) override;
  void HandBackFinished() override;
  [[nodiscard]] std::size_t PendingCount() const override { return jobs_.size(); }

  // A quarter of a frame at 60 frames a second, so that the frames keep their pace.
  static constexpr double kSecondsPerFrame = 0.004;

 private:
  struct Pending {
    std::unique_ptr<BackgroundJob> job;
    std::shared_ptr<std::atomic<bool>> cancelled;
  };
  // Whether steps remain for the job once this frame's turn is over.
  [[nodiscard]] bool StepWhileTimeLasts(Pending& pending) const;

  double secondsPerFrame_;
  std::vector<Pending> jobs_;
};

}  // namespace platform
