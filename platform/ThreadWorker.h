#pragma once

#include <memory>
#include <vector>

#include "platform/BackgroundWork.h"

namespace platform {

// Runs each job on a thread of its own. Its end cancels the jobs still running and waits for
// their threads.
class ThreadWorker : public BackgroundWorker {
 public:
  ThreadWorker();
  ThreadWorker(const ThreadWorker&) = delete;
  ThreadWorker& operator=(const ThreadWorker&) = delete;
  ~ThreadWorker() override;

  [[nodiscard]] BackgroundTicket Start(std::unique_ptr<BackgroundJob> job) override;
  void HandBackFinished() override;
  [[nodiscard]] std::size_t PendingCount() const override { return running_.size(); }

 private:
  struct Running;
  std::vector<std::unique_ptr<Running>> running_;
};

}  // namespace platform
