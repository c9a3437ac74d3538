#include "platform/ThreadWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace platform {
namespace {

// What the test sees of a job: how many steps ran, whether it saw the cancel, and on which
// thread its result came back.
struct JobRecord {
  std::atomic<bool> started = false;
  std::atomic<int> steps = 0;
  std::atomic<bool> sawCancel = false;
  std::atomic<bool> release = false;
  int handBacks = 0;
  std::thread::id handedBackOn;
};

// Takes `stepCount` steps; a held job waits in its first step until released or cancelled.
class RecordedJob : public BackgroundJob {
 public:
  RecordedJob(JobRecord& record, int stepCount, bool held) : record_(record), stepCount_(stepCount), held_(held) {}

  bool Step(const std::atomic<bool>& cancelled) override {
    record_.started = true;
    while (held_ && !record_.release.load() && !cancelled.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    record_.sawCancel = cancelled.load();
    return ++record_.steps < stepCount_;
  }
  void HandBack() override {
    ++record_.handBacks;
    record_.handedBackOn = std::this_thread::get_id();
  }

 private:
  JobRecord& record_;
  int stepCount_;
  bool held_;
};

void WaitUntilStarted(const JobRecord& record) {
  while (!record.started.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void HandBackUntil(ThreadWorker& worker, const std::function<bool()>& done) {
  while (!done()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    worker.HandBackFinished();
  }
}

TEST(ThreadWorker, EveryStepRunsAwayFromTheCallerAndTheResultComesBackInTheHandBackCall) {
  ThreadWorker worker;
  JobRecord record;
  BackgroundTicket ticket = worker.Start(std::make_unique<RecordedJob>(record, 5, false));
  HandBackUntil(worker, [&record] { return record.handBacks > 0; });
  EXPECT_EQ(record.steps, 5);
  EXPECT_EQ(record.handBacks, 1);
  EXPECT_EQ(record.handedBackOn, std::this_thread::get_id());
  EXPECT_EQ(worker.PendingCount(), 0U);
}

TEST(ThreadWorker, AFinishedJobWaitsForTheHandBackCall) {
  ThreadWorker worker;
  JobRecord record;
  BackgroundTicket ticket = worker.Start(std::make_unique<RecordedJob>(record, 1, false));
  while (record.steps < 1) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(record.handBacks, 0) << "nothing comes back on the worker's own thread";
  HandBackUntil(worker, [&record] { return record.handBacks > 0; });
}

// Dropping the ticket and cancelling it are the same; either way the job learns of it in its
// step and its result is dropped.
TEST(ThreadWorker, ACancelledJobStopsAndIsNeverHandedBack) {
  enum class Ending { DropTicket, CancelTicket, ReplaceTicket };
  for (const Ending ending : {Ending::DropTicket, Ending::CancelTicket, Ending::ReplaceTicket}) {
    SCOPED_TRACE(static_cast<int>(ending));
    ThreadWorker worker;
    JobRecord record;
    JobRecord other;
    {
      BackgroundTicket ticket = worker.Start(std::make_unique<RecordedJob>(record, 1000, true));
      WaitUntilStarted(record);
      if (ending == Ending::CancelTicket) {
        ticket.Cancel();
      } else if (ending == Ending::ReplaceTicket) {
        ticket = worker.Start(std::make_unique<RecordedJob>(other, 1, false));
      }
    }
    HandBackUntil(worker, [&worker] { return worker.PendingCount() == 0; });
    EXPECT_TRUE(record.sawCancel);
    EXPECT_LT(record.steps, 1000);
    EXPECT_EQ(record.handBacks, 0);
  }
}

TEST(ThreadWorker, ItsEndCancelsTheJobsStillRunning) {
  JobRecord record;
  // The ticket outlives the worker, so that only the worker's end can cancel the job.
  BackgroundTicket ticket;
  {
    ThreadWorker worker;
    ticket = worker.Start(std::make_unique<RecordedJob>(record, 1000, true));
    WaitUntilStarted(record);
  }
  EXPECT_TRUE(record.sawCancel);
  EXPECT_EQ(record.handBacks, 0);
}

// A hand-back that starts the next job, as the screening of deals does.
class ChainedJob : public BackgroundJob {
 public:
  ChainedJob(ThreadWorker& worker, BackgroundTicket& ticket, int& handBacks, int remaining)
      : worker_(worker), ticket_(ticket), handBacks_(handBacks), remaining_(remaining) {}
  bool Step(const std::atomic<bool>& /*cancelled*/) override { return false; }
  void HandBack() override {
    ++handBacks_;
    if (remaining_ > 1) {
      ticket_ = worker_.Start(std::make_unique<ChainedJob>(worker_, ticket_, handBacks_, remaining_ - 1));
    }
  }

 private:
  ThreadWorker& worker_;
  BackgroundTicket& ticket_;
  int& handBacks_;
  int remaining_;
};

TEST(ThreadWorker, AHandBackMayStartTheNextJob) {
  ThreadWorker worker;
  BackgroundTicket ticket;
  int handBacks = 0;
  ticket = worker.Start(std::make_unique<ChainedJob>(worker, ticket, handBacks, 3));
  HandBackUntil(worker, [&handBacks] { return handBacks == 3; });
  EXPECT_EQ(worker.PendingCount(), 0U);
}

}  // namespace
}  // namespace platform
