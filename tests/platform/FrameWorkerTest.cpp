/*
 * Drives FrameWorker by hand, where one call of HandBackFinished stands for one frame. A
 * CountedJob notes its steps and hand-backs in a JobRecord owned by the test, so the counts can
 * still be read after the worker has let the job go. With a share of 0 a job advances one step a
 * frame, which makes the counts exact.
 */
#include "platform/FrameWorker.h"

#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

struct JobRecord {
  int steps = 0;
  int handBacks = 0;
};

// Takes `stepCount` steps, then runs `onHandBack` when handed back.
class CountedJob : public BackgroundJob {
 public:
  CountedJob(JobRecord& record, int stepCount, std::function<void()> onHandBack = {})
      : record_(record), stepCount_(stepCount), onHandBack_(std::move(onHandBack)) {}

  // True means there is more to do. With a `stepCount` of 3 the first two calls return true and
  // the third returns false, which ends the job.
  bool Step(const std::atomic<bool>& /*cancelled*/) override { return ++record_.steps < stepCount_; }
  void HandBack() override {
    ++record_.handBacks;
    if (onHandBack_) {
      onHandBack_();
    }
  }

 private:
  // Held by reference, so the record has to outlive the job's last step and hand-back.
  JobRecord& record_;
  int stepCount_;
  std::function<void()> onHandBack_;
};

TEST(FrameWorker, StepsEachJobEveryFrameAndHandsItBackOnceOnTheFrameItEnds) {
  // No time to spare: one step a frame.
  FrameWorker worker(0);
  JobRecord record;
  const BackgroundTicket ticket = worker.Start(std::make_unique<CountedJob>(record, 3));
  EXPECT_EQ(record.steps, 0) << "a job starts on the next frame, not in Start";
  worker.HandBackFinished();
  worker.HandBackFinished();
  EXPECT_EQ(record.steps, 2);
  EXPECT_EQ(record.handBacks, 0);
  EXPECT_EQ(worker.PendingCount(), 1U);
  // The third step ends the job, and the hand-back comes in the same call and not a frame later.
  worker.HandBackFinished();
  EXPECT_EQ(record.handBacks, 1);
  EXPECT_EQ(worker.PendingCount(), 0U);
  worker.HandBackFinished();
  EXPECT_EQ(record.steps, 3);
  EXPECT_EQ(record.handBacks, 1);
}

TEST(FrameWorker, TakesAsManyStepsAsTheFramesShareAllows) {
  // With time to spare the worker keeps stepping one job within a single frame. The steps have to
  // stay cheap for all 1000 to fit.
  FrameWorker worker(10);
  JobRecord record;
  const BackgroundTicket ticket = worker.Start(std::make_unique<CountedJob>(record, 1000));
  worker.HandBackFinished();
  EXPECT_EQ(record.steps, 1000);
  EXPECT_EQ(record.handBacks, 1);
}

TEST(FrameWorker, ACancelledJobIsDroppedAndNeverHandedBack) {
  FrameWorker worker(0);
  JobRecord record;
  BackgroundTicket ticket = worker.Start(std::make_unique<CountedJob>(record, 3));
  worker.HandBackFinished();
  ticket.Cancel();
  worker.HandBackFinished();
  worker.HandBackFinished();
  EXPECT_EQ(record.steps, 1);
  EXPECT_EQ(record.handBacks, 0);
  EXPECT_EQ(worker.PendingCount(), 0U);
}

TEST(FrameWorker, AJobStartedByAHandBackRunsOnLaterFrames) {
  FrameWorker worker(0);
  JobRecord first;
  JobRecord second;
  // Declared outside the callback so that the ticket is still held after the hand-back returns.
  BackgroundTicket secondTicket;
  // The callback calls Start while HandBackFinished is still running. The new job has to wait for
  // the next call, so `second` has no steps after the first frame.
  const BackgroundTicket ticket = worker.Start(std::make_unique<CountedJob>(first, 1, [&] {
    secondTicket = worker.Start(std::make_unique<CountedJob>(second, 1));
  }));
  worker.HandBackFinished();
  EXPECT_EQ(first.handBacks, 1);
  EXPECT_EQ(second.steps, 0);
  worker.HandBackFinished();
  EXPECT_EQ(second.handBacks, 1);
}

}  // namespace
}  // namespace platform
