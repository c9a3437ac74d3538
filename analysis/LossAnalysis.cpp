/*
 * Finds the move after which a game could no longer be won, and tells the player. Analyse copies
 * the undo history, adds the table as it stands and hands the list to a background job, which
 * turns the snapshots into solver positions and lets LossSearch solve at most one per step. The
 * report returns through TakeReport and is written to the views; UndoToBeforeLosingMove uses it to
 * cut the history. Snapshots, positions and move numbers share one numbering: index 0 is the deal,
 * and move n leads from index n - 1 to n.
 */
#include "analysis/LossAnalysis.h"

#include <functional>

#include "analysis/TablePosition.h"
#include "moves/UserInput.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "solver/Solver.h"
#include "table/Solitaire.h"
#include "undo/TableSnapshot.h"

namespace klondike {
namespace {

class LossJob : public platform::BackgroundJob {
 public:
  using HandBackTo = std::function<void(LossReport)>;

  LossJob(std::vector<Move> snapshots, std::int32_t drawMode, HandBackTo handBack)
      : snapshots_(std::move(snapshots)), search_(PositionsOf(snapshots_, drawMode)), handBack_(std::move(handBack)) {}

  bool Step(const std::atomic<bool>& cancelled) override { return search_.Step(cancelled); }

  void HandBack() override {
    LossReport report;
    report.verdict = search_.verdict();
    // The list is the history plus the table itself, hence one less: 12 moves give 13 snapshots.
    report.historyLength = snapshots_.size() - 1;
    if (report.verdict == LossVerdict::LosingMove) {
      const std::size_t lost = search_.firstLostPosition();
      report.moveNumber = lost;
      report.move = DescribeMoveBetween(snapshots_[lost - 1], snapshots_[lost]);
    }
    handBack_(std::move(report));
  }

 private:
  // A snapshot that gives no position keeps its place as an empty entry, so that an index found by
  // the search also fits `snapshots_`.
  static std::vector<std::optional<solver::Position>> PositionsOf(const std::vector<Move>& snapshots,
                                                                  std::int32_t drawMode) {
    std::vector<std::optional<solver::Position>> positions;
    positions.reserve(snapshots.size());
    for (const Move& snapshot : snapshots) {
      positions.push_back(PositionOfSnapshot(snapshot, drawMode));
    }
    return positions;
  }

  // Must stay declared before `search_`, whose initializer reads it.
  std::vector<Move> snapshots_;
  LossSearch search_;
  HandBackTo handBack_;
};

}  // namespace

std::string LossMessage(const LossReport& report) {
  switch (report.verdict) {
    case LossVerdict::Searching:
      return "Looking for the move that lost the game...";
    case LossVerdict::StillWinnable:
      return "No move has lost this game: it can still be won.";
    case LossVerdict::NeverWinnable:
      return "This deal was never winnable: no play could have won it.";
    case LossVerdict::LosingMove:
      return "Move " + std::to_string(report.moveNumber) + ", " + report.move + ": after it the game could not be won.";
    case LossVerdict::Undecided:
      return "Undecided: the solver ran out of time before it could tell where the game was lost.";
  }
  return {};
}

// The sizes are read from `positions_`, since the parameter has been moved from, so that member
// must stay declared first. An empty list gets 0 for `high_`, as size() - 1 would wrap round.
LossSearch::LossSearch(std::vector<std::optional<solver::Position>> positions, double secondsPerPosition)
    : positions_(std::move(positions)),
      known_(positions_.size(), Known::Untried),
      secondsPerPosition_(secondsPerPosition),
      high_(positions_.empty() ? 0 : positions_.size() - 1) {}

// The table's own position first: a game that can still be won has lost nothing; then the deal:
// one that could never be won has no losing move.
bool LossSearch::Step(const std::atomic<bool>& cancelled) {
  if (positions_.empty()) {
    verdict_ = LossVerdict::Undecided;
    return false;
  }
  const std::size_t last = positions_.size() - 1;
  if (known_[last] == Known::Untried) {
    const Known atTable = SolveAt(last, cancelled);
    if (atTable == Known::Won) {
      verdict_ = LossVerdict::StillWinnable;
    } else if (atTable == Known::Undecided) {
      verdict_ = LossVerdict::Undecided;
    } else if (last == 0) {
      verdict_ = LossVerdict::NeverWinnable;
    }
    // A lost table leaves the verdict at Searching unless it is also the deal, so the next step
    // goes on to the deal.
    return verdict_ == LossVerdict::Searching;
  }
  if (known_[0] == Known::Untried) {
    const Known atDeal = SolveAt(0, cancelled);
    if (atDeal == Known::Lost) {
      verdict_ = LossVerdict::NeverWinnable;
    } else if (atDeal == Known::Undecided) {
      verdict_ = LossVerdict::Undecided;
    }
    return verdict_ == LossVerdict::Searching;
  }
  // From here on `low_` is known won and `high_` known lost. With positions 0 to 8, a win at 4 and
  // then losses at 6 and 5 narrow the range to 4..8, 4..6 and 4..5, which makes move 5 the losing
  // one.
  if (high_ == low_ + 1) {
    verdict_ = LossVerdict::LosingMove;
    return false;
  }
  const std::optional<std::size_t> next = NextToTry();
  if (!next.has_value()) {
    verdict_ = LossVerdict::Undecided;
    return false;
  }
  const Known answer = SolveAt(*next, cancelled);
  // An undecided answer moves neither end; its mark in `known_` keeps NextToTry from offering it
  // again, so the search still comes to an end.
  if (answer == Known::Won) {
    low_ = *next;
  } else if (answer == Known::Lost) {
    high_ = *next;
  }
  return true;
}

LossSearch::Known LossSearch::SolveAt(std::size_t index, const std::atomic<bool>& cancelled) {
  // Changed only by a win or a proven loss, so any other outcome, like a missing position, stays
  // undecided.
  Known answer = Known::Undecided;
  if (positions_[index].has_value()) {
    ++solved_;
    const solver::Answer solved = solver::Solve(*positions_[index], {.seconds = secondsPerPosition_, .cancel = &cancelled});
    if (solved.outcome == solver::Outcome::Won) {
      answer = Known::Won;
    } else if (solved.outcome == solver::Outcome::Unwinnable) {
      answer = Known::Lost;
    }
  }
  known_[index] = answer;
  return answer;
}

// The untried position nearest the middle of the range still open.
std::optional<std::size_t> LossSearch::NextToTry() const {
  const std::size_t middle = low_ + (high_ - low_) / 2;
  for (std::size_t distance = 0; distance < high_ - low_; ++distance) {
    // Looks outward from the middle, the lower side first: between 0 and 8 with 4 undecided, 3
    // comes next. The min keeps the subtraction from wrapping below 0.
    for (const std::size_t candidate : {middle - std::min(distance, middle), middle + distance}) {
      if (candidate > low_ && candidate < high_ && known_[candidate] == Known::Untried) {
        return candidate;
      }
    }
  }
  return std::nullopt;
}

void LossAnalysis::Analyse() {
  const auto* input = gameObject().GetComponent<UserInput>();
  const auto* table = gameObject().GetComponent<Solitaire>();
  if (input == nullptr || table == nullptr) {
    return;
  }
  std::vector<Move> snapshots = input->moves;
  snapshots.push_back(CaptureTable(*table));
  // Shown before the work starts, so that an earlier report and its undo control do not stay up
  // during the new search.
  report_ = LossReport{LossVerdict::Searching, 0, {}, input->moves.size()};
  ShowReport();
  platform::Scene& owner = scene();
  const platform::ObjectId self = gameObject().id();
  ticket_ = engine().backgroundWorker().Start(
      std::make_unique<LossJob>(std::move(snapshots), Solitaire::tripSplitter, [&owner, self](LossReport report) {
        if (platform::GameObject* object = owner.Find(self); object != nullptr) {
          if (auto* analysis = object->GetComponent<LossAnalysis>(); analysis != nullptr) {
            analysis->TakeReport(std::move(report));
          }
        }
      }));
}

void LossAnalysis::TakeReport(LossReport report) {
  report_ = std::move(report);
  ShowReport();
}

bool LossAnalysis::UndoToBeforeLosingMove() {
  auto* input = gameObject().GetComponent<UserInput>();
  // A history of another length than at the search means that the report's move number may no
  // longer fit the game.
  if (input == nullptr || !report_.has_value() || report_->verdict != LossVerdict::LosingMove ||
      input->moves.size() != report_->historyLength) {
    return false;
  }
  // For losing move 5 the snapshots 0 to 4 are kept, so that the last one, when Undo runs, is the
  // table just before that move.
  input->moves.resize(report_->moveNumber);
  input->Undo();
  // Without a report the message goes blank, the undo control is hidden and a second call returns
  // false.
  report_.reset();
  ShowReport();
  return true;
}

void LossAnalysis::ShowReport() const {
  const std::string shownMessage = report_.has_value() ? LossMessage(*report_) : std::string();
  const bool losingMove = report_.has_value() && report_->verdict == LossVerdict::LosingMove;
  for (const View& view : views) {
    if (platform::GameObject* shown = scene().Find(view.message); shown != nullptr) {
      if (auto* text = shown->GetComponent<platform::Text>(); text != nullptr) {
        text->text = shownMessage;
      }
    }
    if (platform::GameObject* control = scene().Find(view.undoControl); control != nullptr) {
      control->SetActive(losingMove);
    }
  }
}

}  // namespace klondike
