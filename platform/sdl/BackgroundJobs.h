#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::sdl {

// Runs jobs one after another, in the order they were posted, on a thread of its own that starts
// with the first job. Where no thread can be started, a job runs at once on the thread that
// posts it.
class BackgroundJobs {
 public:
  BackgroundJobs() = default;
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;
  ~BackgroundJobs();

  void Post(std::function<void()> job);
  // Waits until every job posted so far has ended.
  void WaitUntilIdle();
  // Drops the jobs not yet begun and waits for the one running; later posts are dropped too.
  void Stop();

 private:
  // The worker runs jobs until it is stopped; without one, the posting thread until none is left.
  enum class Until { Stopped, NoneLeft };
  void RunJobs(Until until);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::sdl
