#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/InputScript.h"
#include "platform/Vector3.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace klondike {

// Carries out an input script one frame at a time, so that the same runner drives the headless
// loop and the window's loop: before each frame the loop asks it to prepare the frame.
class ScriptRunner {
 public:
  // Writes the state JSON to a path; returns what went wrong, or nothing.
  using DumpWriter = std::function<std::string(const std::string& path)>;
  enum class Step { RunFrame, Finished, Failed };

  ScriptRunner(platform::Engine& engine, std::vector<ScriptCommand> commands, std::string fileName,
               DumpWriter writeDump);

  // Carries out the commands that act now and queues the input of the next frame.
  [[nodiscard]] Step PrepareFrame();
  // "file:line: what" after Failed.
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  // Starts a command; returns what is wrong, or nothing.
  [[nodiscard]] std::string Begin(const ScriptCommand& command);
  [[nodiscard]] std::string BeginTap(platform::Vector3 point, ScriptCommand::Kind kind);
  [[nodiscard]] std::string BeginCardTap(const std::string& name, ScriptCommand::Kind kind);
  [[nodiscard]] std::string BeginObjectTap(const std::string& name, ScriptCommand::Kind kind);
  [[nodiscard]] std::string BeginPress(const std::string& control);
  [[nodiscard]] std::string BeginCardDrag(const std::string& name, std::optional<platform::Vector3> end,
                                          const std::string& target);
  [[nodiscard]] std::optional<platform::Vector3> DragEnd(const std::string& target, std::string& wrong) const;
  // Gives the engine the next frame's part of a drag.
  void FeedDragStep();
  [[nodiscard]] std::optional<platform::Vector3> PointThatHits(const platform::GameObject& card) const;

  platform::Engine* engine_;
  std::vector<ScriptCommand> commands_;
  std::string fileName_;
  DumpWriter writeDump_;
  std::size_t next_ = 0;
  std::int64_t framesLeft_ = 0;
  std::optional<double> waitUntil_;
  bool waitingForWork_ = false;
  // A drag under way: the finger comes down, moves and goes up, one step a frame.
  struct DragStep {
    enum class Kind { Down, Move, Up };
    Kind kind;
    platform::ScreenPoint point;
  };
  std::deque<DragStep> dragSteps_;
  std::string error_;
};

}  // namespace klondike
