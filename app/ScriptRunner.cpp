/*
 * Plays the parsed commands against a running engine, one frame at a time. PrepareFrame is to be
 * called before each frame; it feeds input or checks a wait, and answers whether to run a frame,
 * stop, or fail with error_ set. Begin starts a command and leaves what remains of it in shared
 * fields (dragSteps_, framesLeft_, waitUntil_, waitingForWork_), which PrepareFrame drains before
 * it takes the next command. Named cards and objects are looked up when their command begins, so a
 * script follows cards that have moved.
 */
#include "app/ScriptRunner.h"

#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widgets.h"

namespace klondike {
namespace {

// A clock that adds up frame lengths can end a hair below the asked time; without this slack a
// wait would then last one frame more.
constexpr double kTimeTolerance = 1e-6;
// While a script waits for work off the frame loop, each frame lets this much real time pass, so
// that a headless run's virtual clock does not race ahead of the work.
constexpr std::chrono::milliseconds kRealTimeBetweenWorkWaitFrames{1};
// A drag moves the finger from the card to its end in this many frames.
constexpr int kDragMoves = 6;

bool IsMouseCommand(ScriptCommand::Kind kind) {
  return kind == ScriptCommand::Kind::Click || kind == ScriptCommand::Kind::ClickCard ||
         kind == ScriptCommand::Kind::ClickObject;
}

bool SceneHasControlAnywhere(const platform::Scene& scene, const std::string& control) {
  for (const auto& object : scene.objects()) {
    if (const auto* button = object->GetComponent<platform::Button>(); button != nullptr && button->control == control) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The engine is kept by pointer, so it must outlive the runner.
ScriptRunner::ScriptRunner(platform::Engine& engine, std::vector<ScriptCommand> commands, std::string fileName,
                           DumpWriter writeDump)
    : engine_(&engine), commands_(std::move(commands)), fileName_(std::move(fileName)),
      writeDump_(std::move(writeDump)) {}

ScriptRunner::Step ScriptRunner::PrepareFrame() {
  // Loops because some commands need no frame: 'frames 0' or a dump goes straight on to the next
  // command within the same call.
  while (true) {
    if (!dragSteps_.empty()) {
      FeedDragStep();
      return Step::RunFrame;
    }
    if (framesLeft_ > 0) {
      // 'frames 3' gives three calls that return RunFrame; the fourth goes on.
      --framesLeft_;
      return Step::RunFrame;
    }
    if (waitUntil_.has_value()) {
      if (engine_->clock().time() + kTimeTolerance < *waitUntil_) {
        return Step::RunFrame;
      }
      waitUntil_.reset();
    }
    if (waitingForWork_) {
      if (engine_->backgroundWorker().PendingCount() > 0) {
        std::this_thread::sleep_for(kRealTimeBetweenWorkWaitFrames);
        return Step::RunFrame;
      }
      waitingForWork_ = false;
    }
    if (next_ >= commands_.size()) {
      return Step::Finished;
    }
    const ScriptCommand& command = commands_[next_++];
    if (std::string wrong = Begin(command); !wrong.empty()) {
      error_ = fileName_ + ":" + std::to_string(command.line) + ": " + wrong;
      return Step::Failed;
    }
  }
}

std::string ScriptRunner::Begin(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  switch (command.kind) {
    case Kind::Frames:
      framesLeft_ = command.frames;
      return {};
    case Kind::Wait:
      waitUntil_ = engine_->clock().time() + command.seconds;
      return {};
    case Kind::WaitForWork:
      waitingForWork_ = true;
      return {};
    case Kind::Tap:
    case Kind::Click:
      return BeginTap({command.x, command.y, 0}, command.kind);
    case Kind::TapCard:
    case Kind::ClickCard:
      return BeginCardTap(command.argument, command.kind);
    case Kind::TapObject:
    case Kind::ClickObject:
      return BeginObjectTap(command.argument, command.kind);
    case Kind::DragCard:
      // Exactly one of end point and target is passed: the target is not looked at when a point is
      // given.
      return BeginCardDrag(command.argument, platform::Vector3{command.x, command.y, 0}, {});
    case Kind::DragCardTo:
      return BeginCardDrag(command.argument, std::nullopt, command.target);
    case Kind::Press:
      return BeginPress(command.argument);
    case Kind::Key:
      engine_->input().KeyPressed(command.argument);
      framesLeft_ = 1;
      return {};
    case Kind::Dump:
      // Runs at once, without a frame, so it records the state that the frames so far have left. A
      // text it returns stops the script.
      return writeDump_(command.argument);
    case Kind::Resize:
      engine_->camera().SetScreenSize(static_cast<float>(command.width), static_cast<float>(command.height));
      framesLeft_ = 1;
      return {};
  }
  return "unknown command";
}

std::string ScriptRunner::BeginTap(platform::Vector3 point, ScriptCommand::Kind kind) {
  const platform::ScreenPoint screen = engine_->camera().WorldToScreenPoint(point);
  platform::Input& input = engine_->input();
  if (IsMouseCommand(kind)) {
    input.MouseMoved(screen);
    input.MouseButtonDown(screen);
  } else {
    input.FingerDown(screen);
    input.FingerUp(screen);
  }
  // One frame must run so that the game can handle this input before the next command looks at the
  // scene.
  framesLeft_ = 1;
  return {};
}

std::string ScriptRunner::BeginCardTap(const std::string& name, ScriptCommand::Kind kind) {
  const platform::GameObject* card = engine_->scene().FindNamedWithTag(name, "Card");
  if (card == nullptr) {
    return "there is no active card object " + name;
  }
  const std::optional<platform::Vector3> point = PointThatHits(*card);
  if (!point.has_value()) {
    return "card " + name + " is covered everywhere: no tap reaches it";
  }
  return BeginTap(*point, kind);
}

std::optional<platform::Vector3> ScriptRunner::PointThatHits(const platform::GameObject& card) const {
  const auto* collider = card.GetComponent<platform::BoxCollider>();
  if (collider == nullptr) {
    return std::nullopt;
  }
  // Points well inside the card, row by row from its top edge, so that the visible strip of a
  // covered column card is found.
  constexpr int kColumns = 7;
  constexpr int kRows = 24;
  const platform::Vector3 centre = card.position();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // Samples are cell centres: row 0 gives 0.5/24 - 0.5 = -0.479, and times 0.96 that is -0.46,
      // so the first row lies 0.46 of the height above the centre; column 3 gives 0, the middle.
      // Rows are 0.04 of the height apart, so a visible strip must be about that tall to be sure
      // of a hit.
      const float across = (static_cast<float>(column) + 0.5F) / kColumns - 0.5F;
      const float down = (static_cast<float>(row) + 0.5F) / kRows - 0.5F;
      const platform::Vector3 point{centre.x + across * collider->size.width * 0.9F,
                                    centre.y - down * collider->size.height * 0.96F, 0};
      // Converted to the screen and back, as a tap's point is, so that the test asks about the
      // place the tap will reach. Only a hit on this very card counts, not one on a card above it.
      const platform::Vector3 seen =
          engine_->camera().ScreenToWorldPoint(engine_->camera().WorldToScreenPoint(point));
      if (platform::OverlapPoint(engine_->scene(), seen) == &card) {
        return point;
      }
    }
  }
  return std::nullopt;
}

std::string ScriptRunner::BeginObjectTap(const std::string& name, ScriptCommand::Kind kind) {
  const platform::GameObject* object = engine_->scene().Find(name);
  if (object == nullptr) {
    return "there is no active object " + name;
  }
  // Taps the object's position whatever lies over it; unlike a card, it is not searched for an
  // uncovered point.
  return BeginTap(object->position(), kind);
}

// The finger comes down where a tap would reach the card, and goes up at the end point or over
// the target: a card where a tap would reach it, or an object's centre.
std::string ScriptRunner::BeginCardDrag(const std::string& name, std::optional<platform::Vector3> end,
                                        const std::string& target) {
  const platform::GameObject* card = engine_->scene().FindNamedWithTag(name, "Card");
  if (card == nullptr) {
    return "there is no active card object " + name;
  }
  const std::optional<platform::Vector3> start = PointThatHits(*card);
  if (!start.has_value()) {
    return "card " + name + " is covered everywhere: no drag can take it";
  }
  // All lookups come before the first step is queued, so a refused drag leaves no finger down.
  if (!end.has_value()) {
    std::string wrong;
    end = DragEnd(target, wrong);
    if (!end.has_value()) {
      return wrong;
    }
  }
  const platform::Camera& camera = engine_->camera();
  dragSteps_.push_back({DragStep::Kind::Down, camera.WorldToScreenPoint(*start)});
  for (int step = 1; step <= kDragMoves; ++step) {
    // The last move has along = 1 and so stands on the end point itself. From x 0 to 3 the moves
    // are at 0.5, 1, 1.5, 2, 2.5 and 3; with Down and Up the drag takes eight frames.
    const float along = static_cast<float>(step) / kDragMoves;
    const platform::Vector3 point = *start + (*end - *start) * along;
    dragSteps_.push_back({DragStep::Kind::Move, camera.WorldToScreenPoint(point)});
  }
  dragSteps_.push_back({DragStep::Kind::Up, camera.WorldToScreenPoint(*end)});
  return {};
}

std::optional<platform::Vector3> ScriptRunner::DragEnd(const std::string& target, std::string& wrong) const {
  // Cards come first: a covered card ends the search with a reason and does not fall back to
  // another object of that name.
  if (const platform::GameObject* card = engine_->scene().FindNamedWithTag(target, "Card"); card != nullptr) {
    std::optional<platform::Vector3> point = PointThatHits(*card);
    if (!point.has_value()) {
      wrong = "card " + target + " is covered everywhere: no drag can reach it";
    }
    return point;
  }
  if (const platform::GameObject* object = engine_->scene().Find(target); object != nullptr) {
    const platform::Vector3 centre = object->position();
    return platform::Vector3{centre.x, centre.y, 0};
  }
  wrong = "there is no active card or object " + target;
  return std::nullopt;
}

void ScriptRunner::FeedDragStep() {
  // Copied, because pop_front destroys the front element. The queue must not be empty.
  const DragStep step = dragSteps_.front();
  dragSteps_.pop_front();
  platform::Input& input = engine_->input();
  switch (step.kind) {
    case DragStep::Kind::Down:
      input.FingerDown(step.point);
      break;
    case DragStep::Kind::Move:
      input.FingerMoved(step.point);
      break;
    case DragStep::Kind::Up:
      input.FingerUp(step.point);
      break;
  }
}

std::string ScriptRunner::BeginPress(const std::string& control) {
  const platform::Button* button = engine_->FindControl(control);
  // A press goes through only for a button that is found, interactable and not covered. Each
  // refusal gives its own reason, which fails the script.
  if (button == nullptr) {
    if (SceneHasControlAnywhere(engine_->scene(), control)) {
      return "control " + control + " is not shown";
    }
    if (control.starts_with("ad-")) {
      return "control " + control + " needs an advert on show, and none is";
    }
    return "there is no control " + control + " in this game";
  }
  if (!button->interactable) {
    return "control " + control + " is not interactable";
  }
  if (engine_->IsCovered(*button)) {
    return "control " + control + " is covered by a panel: no touch reaches it";
  }
  // The press is put off to the next frame, which the count below makes sure is run.
  engine_->PressControlNextFrame(control);
  framesLeft_ = 1;
  return {};
}

}  // namespace klondike
