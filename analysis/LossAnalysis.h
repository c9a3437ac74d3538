#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/BackgroundWork.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "solver/Position.h"

namespace klondike {

enum class LossVerdict {
  // The search is still under way.
  Searching,
  // The position on the table can still be won: no move has lost the game.
  StillWinnable,
  // Not even the deal could be won.
  NeverWinnable,
  // The game could be won before `moveNumber` and not after it.
  LosingMove,
  // The solver ran out of budget where the answer depended on it.
  Undecided,
};

struct LossReport {
  LossVerdict verdict = LossVerdict::Searching;
  // Counted from 1 along the undo history: move n takes the table from the history's n-th
  // snapshot to the next.
  std::size_t moveNumber = 0;
  // The losing move in words ("the 7 of hearts onto the 8 of spades").
  std::string move;
  // The history's length when the search began.
  std::size_t historyLength = 0;
};

// What the player is told.
[[nodiscard]] std::string LossMessage(const LossReport& report);

// The search over the game's positions, the deal first and the table last. Winnability only
// goes from yes to no along a game, so the first position that cannot be won is found by
// halving the range between one known to be won and one known not to be. An undecided answer
// is never taken for either: the search tries the other positions of the range, and says
// undecided when only undecided ones are left. A position that is none (a damaged snapshot)
// counts as undecided.
class LossSearch {
 public:
  explicit LossSearch(std::vector<std::optional<solver::Position>> positions, double secondsPerPosition = 2.0);

  // Solves one position; false once the verdict is in.
  [[nodiscard]] bool Step(const std::atomic<bool>& cancelled);
  [[nodiscard]] LossVerdict verdict() const { return verdict_; }
  // The first position that could not be won, for a losing move.
  [[nodiscard]] std::size_t firstLostPosition() const { return high_; }
  [[nodiscard]] std::size_t positionsSolved() const { return solved_; }

 private:
  enum class Known { Won, Lost, Undecided, Untried };
  [[nodiscard]] Known SolveAt(std::size_t index, const std::atomic<bool>& cancelled);
  [[nodiscard]] std::optional<std::size_t> NextToTry() const;

  std::vector<std::optional<solver::Position>> positions_;
  std::vector<Known> known_;
  double secondsPerPosition_;
  LossVerdict verdict_ = LossVerdict::Searching;
  std::size_t low_ = 0;
  std::size_t high_ = 0;
  std::size_t solved_ = 0;
};

// Finds, when asked, the move after which the game could not be won: it replays the undo
// history from the deal and searches its positions off the frame loop. The menu's panel shows
// the report, and so may any question that asks before the game is given up.
class LossAnalysis : public platform::ComponentOf<LossAnalysis> {
 public:
  // Starts a new search of the game as it stands; a search under way is cancelled.
  void Analyse();
  // None before the first search.
  [[nodiscard]] const std::optional<LossReport>& report() const { return report_; }
  // Undoes back to just before the losing move; false when there is none or the game moved on
  // since the search.
  bool UndoToBeforeLosingMove();

  // Scene settings: where the report is shown, the menu's panel and the question asked before
  // a game is given up.
  struct View {
    // The text that tells the report.
    platform::ObjectId message = platform::kNoObject;
    // Shown for a losing move only.
    platform::ObjectId undoControl = platform::kNoObject;
  };
  std::vector<View> views;

 private:
  void TakeReport(LossReport report);
  void ShowReport() const;

  platform::BackgroundTicket ticket_;
  std::optional<LossReport> report_;
};

}  // namespace klondike
