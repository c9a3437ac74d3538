/*
 * Keeps a list of unfinished jobs and works on it only inside HandBackFinished, which the caller
 * must therefore call again and again. Start queues a job and shares one cancel flag between the
 * job's entry and its ticket. A job leaves the list when it has no more steps or its flag is set.
 */
#include "platform/FrameWorker.h"

#include <chrono>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

FrameWorker::FrameWorker(double secondsPerFrame) : secondsPerFrame_(secondsPerFrame) {}

BackgroundTicket FrameWorker::Start(std::unique_ptr<BackgroundJob> job) {
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  jobs_.push_back({std::move(job), cancelled});
  return BackgroundTicket(cancelled);
}

bool FrameWorker::StepWhileTimeLasts(Pending& pending) const {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(secondsPerFrame_));
  bool more = !pending.cancelled->load();
  while (more) {
    more = pending.job->Step(*pending.cancelled) && !pending.cancelled->load();
    // Checked after the step, so even a share of zero seconds lets the job advance.
    if (Clock::now() >= deadline) {
      break;
    }
  }
  return more;
}

// A hand-back may start new work, so the finished jobs leave the list before any is handed back.
void FrameWorker::HandBackFinished() {
  std::vector<Pending> finished;
  for (auto pending = jobs_.begin(); pending != jobs_.end();) {
    if (StepWhileTimeLasts(*pending)) {
      ++pending;
    } else {
      finished.push_back(std::move(*pending));
      pending = jobs_.erase(pending);
    }
  }
  for (const Pending& job : finished) {
    // Asked again here because an earlier hand-back in this loop may have cancelled this job.
    if (!job.cancelled->load()) {
      job.job->HandBack();
    }
  }
}

}  // namespace platform
