/*
 * Checks that BackgroundJobs runs posted work in order on another thread, that waiting returns
 * when nothing is posted, and that work posted after Stop is dropped.
 */
#include "platform/sdl/BackgroundJobs.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace platform::sdl {
namespace {

TEST(BackgroundJobsTest, RunsTheJobsInTheOrderPostedAwayFromThePostingThread) {
  // Declared before jobs and so destroyed after it, because the posted work holds references to
  // both vectors.
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  BackgroundJobs jobs;
  for (int job = 0; job < 50; ++job) {
    jobs.Post([&order, &threads, job] {
      order.push_back(job);
      threads.push_back(std::this_thread::get_id());
    });
  }
  // The vectors have no lock, so they are read after this wait.
  jobs.WaitUntilIdle();
  ASSERT_EQ(order.size(), 50U);
  for (int job = 0; job < 50; ++job) {
    EXPECT_EQ(order[static_cast<std::size_t>(job)], job);
    EXPECT_NE(threads[static_cast<std::size_t>(job)], std::this_thread::get_id());
  }
}

TEST(BackgroundJobsTest, WaitingWithNothingPostedReturnsAtOnce) {
  BackgroundJobs jobs;
  jobs.WaitUntilIdle();
}

TEST(BackgroundJobsTest, NothingPostedAfterStoppingRuns) {
  bool ran = false;
  BackgroundJobs jobs;
  jobs.Post([] {});
  jobs.Stop();
  jobs.Post([&ran] { ran = true; });
  jobs.WaitUntilIdle();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace platform::sdl
