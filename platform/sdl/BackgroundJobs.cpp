/*
 * Queues jobs under a mutex and runs them outside it, with one condition variable announcing new
 * work, finished work and stopping.
 */
#include "platform/sdl/BackgroundJobs.h"

#include <system_error>
#include <utility>

namespace platform::sdl {

BackgroundJobs::~BackgroundJobs() { Stop(); }

void BackgroundJobs::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  changed_.notify_all();
  // Joined with the mutex released, since the worker needs it to finish.
  if (worker_.joinable()) {
    worker_.join();
  }
}

void BackgroundJobs::Post(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) {
      return;
    }
    jobs_.push_back(std::move(job));
  }
  if (!worker_.joinable()) {
    try {
      worker_ = std::thread([this] { RunJobs(Until::Stopped); });
    } catch (const std::system_error&) {
      // The job is already queued, so draining the queue here runs it before `Post` returns.
      RunJobs(Until::NoneLeft);
      return;
    }
  }
  changed_.notify_all();
}

void BackgroundJobs::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  // A running job has already left the queue, so `busy_` must be checked too.
  changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundJobs::RunJobs(Until until) {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this, until] { return stopping_ || !jobs_.empty() || until == Until::NoneLeft; });
    if (stopping_ || jobs_.empty()) {
      return;
    }
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Unlocked so that other threads can post meanwhile.
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace platform::sdl
