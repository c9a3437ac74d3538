/*
 * Checks when coroutine tasks take their steps and when they end, by letting them write into a
 * journal and comparing its entries. The fixture loads a scene with two objects, each carrying a
 * Journal that writes to the same vector, and the tests advance time by hand through RunFrame, so
 * no result depends on real time. An entry begins with the clock's frame number, which lets one
 * comparison cover both the order of the steps and the frames they ran in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Task.h"
#include "platform/headless/HeadlessFrontEnd.h"

namespace platform {
namespace {

struct OwnerWatch {
  OwnerWatch(const Scene* watchedScene, const GameObject* watchedOwner, bool* result)
      : scene(watchedScene), owner(watchedOwner), ownerWasInScene(result) {}
  // The destructor reports through a pointer, so a copy would report a second time when it died
  // and could overwrite the first answer.
  OwnerWatch(const OwnerWatch&) = delete;
  OwnerWatch& operator=(const OwnerWatch&) = delete;
  ~OwnerWatch() {
    // Compares addresses only: the object must not be read once it may be gone.
    *ownerWasInScene = std::any_of(scene->objects().begin(), scene->objects().end(),
                                   [this](const auto& object) { return object.get() == owner; });
  }
  // Read in the destructor, so the scene has to outlive the watch; owner may point at a dead
  // object by then.
  const Scene* scene;
  const GameObject* owner;
  bool* ownerWasInScene;
};

// A component whose tasks write what they do, step by step, into one shared journal.
class Journal : public ComponentOf<Journal> {
 public:
  // The label is taken by value because the coroutine goes on using it after the caller's
  // statement is over; a reference to a temporary string would dangle at the first resumption.
  Task CountFrames(std::string label, int steps) {
    // With label "a" and 2 steps the task writes a0 and suspends, writes a1 and suspends, then
    // writes aend. With 0 steps it writes its end entry without suspending.
    for (int step = 0; step < steps; ++step) {
      Note(label + std::to_string(step));
      co_await NextFrame();
    }
    Note(label + "end");
  }
  Task WaitThenNote(std::string label, double seconds) {
    Note(label + "before");
    co_await Seconds(seconds);
    Note(label + "after");
  }
  // Starts a counting task from inside its own first step.
  Task StartInFirstStep(std::string label, std::string inner) {
    Note(label + "0");
    StartTask(CountFrames(std::move(inner), 1));
    co_await NextFrame();
    Note(label + "end");
  }
  // Notes, when its coroutine is destroyed, whether its owner's object was still in the scene.
  Task WatchOwnerWhenDestroyed(bool& ownerWasInScene) {
    // Lives in the coroutine's frame. The loop below has no exit, so the watch is destroyed when
    // the coroutine is destroyed from outside, and the bool behind the reference must still exist
    // then.
    const OwnerWatch watch{&scene(), &gameObject(), &ownerWasInScene};
    while (true) {
      co_await NextFrame();
    }
  }
  void Note(const std::string& entry) { entries->push_back(std::to_string(engine().clock().frame()) + ":" + entry); }

  // Has to be set before a task first writes, since Note dereferences it directly. The vector
  // belongs to the test.
  std::vector<std::string>* entries = nullptr;
};

class TaskSchedulerTest : public ::testing::Test {
 protected:
  TaskSchedulerTest() : frontEnd_("/nonexistent", HeadlessFrontEnd::LogEcho::Silent), engine_(frontEnd_, [this](Scene& scene) {
    first_ = &scene.CreateObject("first").AddComponent<Journal>();
    second_ = &scene.CreateObject("second").AddComponent<Journal>();
    first_->entries = &entries_;
    second_->entries = &entries_;
  }) {
    // Loading waits for the constructor's body: first_ and second_ are declared after engine_, so
    // their null initialisers run once the engine is built and would wipe pointers set earlier.
    engine_.LoadScene();
  }
  void RunFrames(int count, double length = 0.1) {
    for (int frame = 0; frame < count; ++frame) {
      engine_.RunFrame(length);
    }
  }

  // Declared ahead of engine_ and therefore destroyed after it, so the journals' pointer stays
  // valid while the engine goes down.
  std::vector<std::string> entries_;
  HeadlessFrontEnd frontEnd_;
  Engine engine_;
  Journal* first_ = nullptr;
  Journal* second_ = nullptr;
};

TEST_F(TaskSchedulerTest, AStartedTaskRunsItsFirstStepAtOnceAndThenOneStepPerFrame) {
  first_->StartTask(first_->CountFrames("a", 2));
  EXPECT_EQ(entries_, std::vector<std::string>{"0:a0"});
  RunFrames(3);
  EXPECT_EQ(entries_, (std::vector<std::string>{"0:a0", "1:a1", "2:aend"}));
}

TEST_F(TaskSchedulerTest, TasksResumeInTheOrderTheyWereStarted) {
  // The object created second starts its task first, so start order and creation order would give
  // different lists.
  second_->StartTask(second_->CountFrames("b", 1));
  first_->StartTask(first_->CountFrames("a", 1));
  RunFrames(1);
  EXPECT_EQ(entries_, (std::vector<std::string>{"0:b0", "0:a0", "1:bend", "1:aend"}));
}

TEST_F(TaskSchedulerTest, ATaskStartedDuringAFrameFirstResumesOnTheNextFrame) {
  RunFrames(1);
  // Frame 1 has run and the clock still reads 1, so the first step is noted under 1 and the next
  // under 2.
  first_->StartTask(first_->CountFrames("a", 1));
  EXPECT_EQ(entries_, std::vector<std::string>{"1:a0"});
  RunFrames(1);
  EXPECT_EQ(entries_, (std::vector<std::string>{"1:a0", "2:aend"}));
}

TEST_F(TaskSchedulerTest, ASecondsWaitResumesOnTheFirstFrameAtWhichTheTimeHasPassed) {
  struct Case {
    double wait;
    double frameLength;
    std::string resumedOn;
  };
  // At 0.3 s a frame, a wait of 1.0 s has 0.9 s behind it after three frames and 1.2 s after four,
  // hence frame 4. A wait of 0 still suspends and resumes on frame 1.
  const std::vector<Case> cases{
      {0.25, 1.0 / 60, "15:after"}, {0.01, 1.0 / 60, "1:after"}, {0.0, 0.5, "1:after"}, {1.0, 0.3, "4:after"}};
  for (const Case& expected : cases) {
    // A new engine for each case starts the frame count at 0 again.
    HeadlessFrontEnd frontEnd("/nonexistent", HeadlessFrontEnd::LogEcho::Silent);
    std::vector<std::string> entries;
    Journal* journal = nullptr;
    Engine engine(frontEnd, [&](Scene& scene) {
      journal = &scene.CreateObject("journal").AddComponent<Journal>();
      journal->entries = &entries;
    });
    engine.LoadScene();
    journal->StartTask(journal->WaitThenNote("", expected.wait));
    // The entry made before the wait is already there, so a second one means the task resumed. The
    // bound of 20 frames, above the largest expected 15, ends the loop if it does not.
    for (int frame = 0; frame < 20 && entries.size() < 2; ++frame) {
      engine.RunFrame(expected.frameLength);
    }
    ASSERT_EQ(entries.size(), 2U) << expected.wait;
    EXPECT_EQ(entries[1], expected.resumedOn) << expected.wait << " s at " << expected.frameLength;
  }
}

TEST_F(TaskSchedulerTest, ATaskEndsWithItsOwnerObject) {
  first_->StartTask(first_->CountFrames("a", 5));
  RunFrames(1);
  engine_.scene().Destroy(first_->gameObject());
  RunFrames(3);
  EXPECT_EQ(entries_, (std::vector<std::string>{"0:a0", "1:a1"}));
  EXPECT_EQ(engine_.tasks().RunningCount(), 0U);
}

TEST_F(TaskSchedulerTest, ATaskEndsWithItsOwnerComponent) {
  first_->StartTask(first_->CountFrames("a", 5));
  engine_.scene().Destroy(*first_);
  RunFrames(2);
  EXPECT_EQ(entries_, std::vector<std::string>{"0:a0"});
}

TEST_F(TaskSchedulerTest, AReloadEndsEveryTask) {
  first_->StartTask(first_->CountFrames("a", 5));
  engine_.ReloadScene();
  RunFrames(1);
  // Counted one frame after the reload, so the test asks just that nothing is added from here on.
  const std::size_t seen = entries_.size();
  RunFrames(2);
  EXPECT_EQ(entries_.size(), seen);
  EXPECT_EQ(engine_.tasks().RunningCount(), 0U);
}

// Two slides of one object pulled it two ways and neither ended.
TEST_F(TaskSchedulerTest, AMotionStartedOnAnObjectEndsTheMotionItHad) {
  GameObject& moved = engine_.scene().CreateObject("moved");
  GameObject& other = engine_.scene().CreateObject("other");
  first_->StartMotion(moved, first_->CountFrames("a", 5));
  first_->StartMotion(other, first_->CountFrames("o", 5));
  // Started by the other component, which shows that the moved object decides what is replaced.
  // The first task has already written a0 and gets no further, while the motion of the other
  // object goes on.
  second_->StartMotion(moved, second_->CountFrames("b", 1));
  RunFrames(2);
  EXPECT_EQ(entries_, (std::vector<std::string>{"0:a0", "0:o0", "0:b0", "1:o1", "1:bend", "2:o2"}));
  EXPECT_EQ(engine_.tasks().RunningCount(), 1U);
}

TEST_F(TaskSchedulerTest, AnObjectsMotionCanBeAskedAfterAndEndedAlone) {
  GameObject& moved = engine_.scene().CreateObject("moved");
  GameObject& other = engine_.scene().CreateObject("other");
  first_->StartMotion(moved, first_->CountFrames("a", 5));
  first_->StartMotion(other, first_->CountFrames("o", 5));
  first_->StartTask(first_->CountFrames("t", 5));
  EXPECT_TRUE(engine_.tasks().HasMotion(moved.id()));
  engine_.tasks().EndMotionOf(moved.id());
  EXPECT_FALSE(engine_.tasks().HasMotion(moved.id()));
  EXPECT_TRUE(engine_.tasks().HasMotion(other.id()));
  // Three tasks were started and one motion ended, which leaves the other object's motion and the
  // plain task.
  EXPECT_EQ(engine_.tasks().RunningCount(), 2U) << "a task that moves nothing is no motion";
}

TEST_F(TaskSchedulerTest, AHandleTellsWhenItsTaskHasReturned) {
  const TaskHandle handle = first_->StartTask(first_->CountFrames("a", 1));
  EXPECT_FALSE(handle.HasEnded());
  RunFrames(1);
  EXPECT_TRUE(handle.HasEnded());
  EXPECT_TRUE(first_->StartTask(first_->CountFrames("b", 0)).HasEnded()) << "returned in its first step";
}

TEST_F(TaskSchedulerTest, AHandleEndsItsTaskBeforeItsNextStep) {
  const TaskHandle handle = first_->StartTask(first_->CountFrames("a", 5));
  RunFrames(1);
  handle.End();
  EXPECT_TRUE(handle.HasEnded());
  RunFrames(2);
  EXPECT_EQ(entries_, (std::vector<std::string>{"0:a0", "1:a1"}));
  EXPECT_EQ(engine_.tasks().RunningCount(), 0U);
  // Ending a task that has already ended must do no harm.
  handle.End();
}

TEST_F(TaskSchedulerTest, AHandleOfATaskWhoseOwnerWentHasEndedOnceTheFrameEnds) {
  const TaskHandle handle = first_->StartTask(first_->CountFrames("a", 5));
  engine_.scene().Destroy(first_->gameObject());
  RunFrames(1);
  EXPECT_TRUE(handle.HasEnded());
  EXPECT_TRUE(TaskHandle().HasEnded()) << "a handle made by default names no task";
}

// A task started inside another task's first step was listed ahead of it and resumed first.
TEST_F(TaskSchedulerTest, ATaskStartedDuringAnotherTasksFirstStepResumesAfterIt) {
  first_->StartTask(first_->StartInFirstStep("outer", "inner"));
  RunFrames(1);
  EXPECT_EQ(entries_, (std::vector<std::string>{"0:outer0", "0:inner0", "1:outerend", "1:innerend"}));
}

// Starting a task that holds no coroutine resumed a null coroutine.
TEST_F(TaskSchedulerTest, AnEmptyTaskIsRefused) {
  TaskHandle handle;
  // In a debug build the statement runs in a child process that must die with this message, so
  // handle keeps its default here. With NDEBUG it runs in place, and the checks below must hold
  // for the handle it returns.
  EXPECT_DEBUG_DEATH(handle = first_->StartTask(Task()), "an empty task cannot be started");
  EXPECT_TRUE(handle.HasEnded());
  EXPECT_EQ(engine_.tasks().RunningCount(), 0U);
}

// The coroutine of a task whose owner was destroyed outlived the owner's object by a moment:
// anything it still held of the owner pointed at freed memory.
TEST_F(TaskSchedulerTest, ATasksCoroutineIsDestroyedBeforeItsOwnersObject) {
  // Starts as false, so the test also fails if the watch's destructor does not run.
  bool ownerWasInScene = false;
  first_->StartTask(first_->WatchOwnerWhenDestroyed(ownerWasInScene));
  RunFrames(1);
  engine_.scene().Destroy(first_->gameObject());
  RunFrames(1);
  EXPECT_TRUE(ownerWasInScene);
  EXPECT_EQ(engine_.tasks().RunningCount(), 0U);
}

}  // namespace
}  // namespace platform
