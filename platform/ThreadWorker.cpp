/*
 * Each job steps on its own thread until it has no more to do or its flag is raised, then marks
 * itself done. The list itself has no lock and is touched only by the calling side; the threads
 * reach just their own entry.
 */
#include "platform/ThreadWorker.h"

#include <thread>

namespace platform {

struct ThreadWorker::Running {
  std::unique_ptr<BackgroundJob> job;
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  std::atomic<bool> done = false;
  std::thread thread;
};

ThreadWorker::ThreadWorker() = default;

ThreadWorker::~ThreadWorker() {
  for (const std::unique_ptr<Running>& running : running_) {
    // Every flag is raised before the first join, so the jobs wind down together instead of one
    // after another.
    running->cancelled->store(true);
  }
  for (const std::unique_ptr<Running>& running : running_) {
    running->thread.join();
  }
}

BackgroundTicket ThreadWorker::Start(std::unique_ptr<BackgroundJob> job) {
  auto running = std::make_unique<Running>();
  running->job = std::move(job);
  // The thread keeps this reference; moving the unique_ptr into the list leaves the entry's
  // address unchanged.
  Running& started = *running;
  started.thread = std::thread([&started] {
    while (!started.cancelled->load() && started.job->Step(*started.cancelled)) {
    }
    started.done.store(true);
  });
  running_.push_back(std::move(running));
  return BackgroundTicket(started.cancelled);
}

// A hand-back may start new work, so the finished jobs leave the list before any is handed back.
void ThreadWorker::HandBackFinished() {
  std::vector<std::unique_ptr<Running>> finished;
  for (auto running = running_.begin(); running != running_.end();) {
    if ((*running)->done.load()) {
      (*running)->thread.join();
      finished.push_back(std::move(*running));
      running = running_.erase(running);
    } else {
      ++running;
    }
  }
  for (const std::unique_ptr<Running>& job : finished) {
    // Read again here, so a job cancelled after its last step is not handed back.
    if (!job->cancelled->load()) {
      job->job->HandBack();
    }
  }
}

}  // namespace platform
