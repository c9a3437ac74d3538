#pragma once

#include <functional>

#include "platform/GameObject.h"
#include "platform/Task.h"

namespace platform {

class Scene;

// A short message on the table: its object is shown, its text fades in from transparent over
// about a second, holds, fades out over about a second, and the object is hidden again.
// The message may be asked for again while it shows. Each run then fades by the alpha it
// writes itself, so every run ends, and only the last run to end hides the object.
// A member of the component that starts the runs, which outlives them. `afterFading`, when
// given, is called at the end of each run that fades out to the end.
class MessageFade {
 public:
  [[nodiscard]] Task Run(const Scene& scene, ObjectId message, double hold, std::function<void()> afterFading = {});

 private:
  // Counts a run from its first step until its coroutine goes, however it ends.
  class RunningRun {
   public:
    explicit RunningRun(int& running) : running_(&running) { ++*running_; }
    RunningRun(const RunningRun&) = delete;
    RunningRun& operator=(const RunningRun&) = delete;
    ~RunningRun() { --*running_; }

   private:
    int* running_;
  };

  int running_ = 0;
};

}  // namespace platform
