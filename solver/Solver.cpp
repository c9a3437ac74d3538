#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "solver/PositionKey.h"

namespace klondike::solver {
namespace {

// How many tried moves pass between two looks at the clock and the cancel flag.
constexpr std::uint64_t kTriesBetweenChecks = 2048;
// The share of the budget the quick search may spend before the complete one begins.
constexpr double kQuickShare = 0.5;

// The safe foundation moves after one move: at most every card.
struct SafeMoves {
  std::array<Move, kSuitCount * kCardsPerSuit> moves;
  std::uint8_t size = 0;
};

struct Frame {
  Position position;
  KeyParts keys;
  std::optional<Move> via;
  // Whether a move straight back after `via` gives the position before it: not when `via`
  // turned a card or let safe moves follow, as the card then goes back onto something new.
  bool undoable = false;
  SafeMoves safe;
  MoveList moves;
  std::uint8_t next = 0;
};

void PlaySafe(Frame& frame) {
  PlaySafeFoundationMoves(frame.position, [&frame](Move move) {
    assert(frame.safe.size < frame.safe.moves.size());
    frame.safe.moves[frame.safe.size++] = move;
    RekeyAfter(frame.keys, frame.position, move.from, move.to);
  });
}

using Clock = std::chrono::steady_clock;

class Search {
 public:
  Search(const Position& start, const Budget& budget, Pruning pruning, Clock::time_point began)
      : budget_(budget), pruning_(pruning), began_(began) {
    stack_.reserve(256);
    Frame& root = stack_.emplace_back();
    root.position = start;
    PlaySafe(root);
    root.keys = KeyPartsOf(root.position);
    seen_.Insert(KeyOf(root.keys, root.position));
  }

  Answer Run() {
    Answer answer;
    if (stack_.back().position.CanFinishByItself()) {
      return Finish(answer, Won());
    }
    GenerateMoves(stack_.back());
    while (!stack_.empty()) {
      if (stack_.back().next == stack_.back().moves.size) {
        stack_.pop_back();
        continue;
      }
      if (tries_++ % kTriesBetweenChecks == 0) {
        if (const Limit limit = LimitReached(); limit != Limit::None) {
          answer.limit = limit;
          return Finish(answer, Outcome::Undecided);
        }
      }
      if (!PushChild()) {
        continue;
      }
      if (stack_.back().position.CanFinishByItself()) {
        return Finish(answer, Won());
      }
      if (seen_.size() >= budget_.positions) {
        answer.limit = Limit::Positions;
        return Finish(answer, Outcome::Undecided);
      }
      GenerateMoves(stack_.back());
    }
    return Finish(answer, Outcome::Unwinnable);
  }

 private:
  // Plays the top frame's next move into a new frame on the stack; false, with the stack as it
  // was, when the position it gives was seen before.
  void GenerateMoves(Frame& frame) const {
    solver::GenerateMoves(frame.position, frame.undoable ? frame.via : std::nullopt, frame.moves, pruning_);
  }

  bool PushChild() {
    const std::size_t parent = stack_.size() - 1;
    Frame& child = stack_.emplace_back();
    const Frame& top = stack_[parent];
    child.position = top.position;
    child.keys = top.keys;
    const Move move = top.moves.moves[stack_[parent].next++];
    child.via = move;
    const bool turned = Play(child.position, move).has_value();
    RekeyAfter(child.keys, child.position, move.from, move.to);
    PlaySafe(child);
    child.undoable = !turned && child.safe.size == 0;
    if (!seen_.Insert(KeyOf(child.keys, child.position))) {
      stack_.pop_back();
      return false;
    }
    return true;
  }

  // The line along the stack, closed by the foundation moves that finish the table.
  Outcome Won() {
    for (const Frame& frame : stack_) {
      if (frame.via.has_value()) {
        line_.push_back(*frame.via);
      }
      line_.insert(line_.end(), frame.safe.moves.begin(), frame.safe.moves.begin() + frame.safe.size);
    }
    Position end = stack_.back().position;
    PlayOutColumns(end, [this](Move move) { line_.push_back(move); });
    assert(end.IsWon());
    return Outcome::Won;
  }

  Answer& Finish(Answer& answer, Outcome outcome) {
    answer.outcome = outcome;
    answer.moves = std::move(line_);
    answer.positions = seen_.size();
    answer.seconds = Elapsed();
    return answer;
  }

  [[nodiscard]] Limit LimitReached() const {
    if (budget_.cancel != nullptr && budget_.cancel->load(std::memory_order_relaxed)) {
      return Limit::Cancelled;
    }
    return Elapsed() >= budget_.seconds ? Limit::Time : Limit::None;
  }

  [[nodiscard]] double Elapsed() const {
    return std::chrono::duration<double>(Clock::now() - began_).count();
  }

  Budget budget_;
  Pruning pruning_;
  Clock::time_point began_;
  SeenPositions seen_;
  std::vector<Frame> stack_;
  std::vector<Move> line_;
  std::uint64_t tries_ = 0;
};

}  // namespace

Answer Solve(const Position& start, const Budget& budget) {
  const Clock::time_point began = Clock::now();
  Budget quickBudget = budget;
  quickBudget.seconds = budget.seconds * kQuickShare;
  quickBudget.positions = static_cast<std::uint64_t>(static_cast<double>(budget.positions) * kQuickShare);
  Answer quick = Search(start, quickBudget, Pruning::Quick, began).Run();
  if (quick.outcome == Outcome::Won || quick.limit == Limit::Cancelled) {
    return quick;
  }
  Budget rest = budget;
  rest.positions = budget.positions - std::min(budget.positions, quick.positions);
  Answer complete = Search(start, rest, Pruning::Complete, began).Run();
  complete.positions += quick.positions;
  return complete;
}

std::vector<Move> ExpandDraws(const Position& start, const std::vector<Move>& moves) {
  Position position = start;
  std::vector<Move> taps;
  for (const Move move : moves) {
    if (move.from == kWastePlace && !position.IsDrawThree()) {
      for (int draws = DrawsToReach(position, move.card); draws > 0; --draws) {
        taps.push_back(Move{});
        DrawFromStock(position);
      }
    }
    Play(position, move);
    taps.push_back(move);
  }
  return taps;
}

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won:
      return "won";
    case Outcome::Unwinnable:
      return "unwinnable";
    case Outcome::Undecided:
      break;
  }
  return "undecided";
}

const char* LimitName(Limit limit) {
  switch (limit) {
    case Limit::Time:
      return "time";
    case Limit::Positions:
      return "positions";
    case Limit::Cancelled:
      return "cancelled";
    case Limit::None:
      break;
  }
  return "none";
}

}  // namespace klondike::solver
