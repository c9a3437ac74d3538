#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "solver/LostCards.h"
#include "solver/PositionKey.h"

namespace klondike::solver {
namespace {

// How many tried moves pass between two looks at the clock and the cancel flag.
constexpr std::uint64_t kTriesBetweenChecks = 2048;
// The tried moves of a slice of a search's turn.
constexpr std::uint64_t kTriesInASlice = 8192;
// Each search's turn, in slices. The quick search finds most wins, and goes first; the complete
// one's turns are longer, as the quick one passes over what it has seen, and a deal that
// cannot be won needs all of the complete search.
constexpr std::uint64_t kQuickTurns = 2;
constexpr std::uint64_t kCompleteTurns = 3;
// How many tries the quick search makes before it starts afresh with its moves in another
// order; each fresh start may make twice as many as the one before.
constexpr std::uint64_t kTriesBeforeAFreshStart = 8192;
// How far a fresh start's order may raise a move's score: 100 points of the move order, which
// counts 32 to a point. A move may then come before most kinds of move above it, while the
// likelier kinds still come first more often.
constexpr int kShuffleSpread = 3200;

// The order of a quick search that started afresh: each move's score raised by a pseudo-random
// amount, the same for the same fresh start on every run.
class Shuffle {
 public:
  explicit Shuffle(std::uint64_t freshStart) : state_(0x9E3779B97F4A7C15ULL * freshStart | 1U) {}

  void Apply(MoveList& list) {
    for (std::size_t at = 0; at < list.size; ++at) {
      list.scores[at] = static_cast<std::int16_t>(list.scores[at] + static_cast<int>(Next() % kShuffleSpread));
    }
    list.SortByScore();
  }

 private:
  std::uint64_t Next() {
    state_ ^= state_ << 13U;
    state_ ^= state_ >> 7U;
    state_ ^= state_ << 17U;
    return state_;
  }

  std::uint64_t state_;
};

// The moves PlaySafe plays after one move: each card goes up at most once, and heads at most one
// shift onto a first twin, after which it lies on the first twin.
struct SafeMoves {
  std::array<Move, 2 * kSuitCount * kCardsPerSuit> moves;
  std::uint8_t size = 0;
};

struct Frame {
  Position position;
  KeyParts keys;
  std::optional<Move> via;
  // Whether a move straight back after `via` gives the position before it, so that the card
  // `via` put down is not moved again at once (see GenerateMoves): not when `via` turned a card
  // or let safe moves follow, as the card then goes back onto something new.
  bool undoable = false;
  // After a step on the way to a move that uses a card (a shift, a foundation card coming down,
  // in draw one a card of the ring put onto a column), that card: the position is searched only
  // for the moves that use it (see Visit).
  Card mustUse = kNoCard;
  // A card the move put from the stock's cycle, in draw three onto a column, or up: the position
  // is searched in full but for the moves that could as well have come before it (see Rules.h).
  Card placed = kNoCard;
  SafeMoves safe;
  MoveList moves;
  std::uint8_t next = 0;
  // The key the position is kept under among the positions seen; none for a step.
  std::optional<PositionKey> kept;
};

void RecordSafe(Frame& frame, Move move) {
  assert(frame.safe.size < frame.safe.moves.size());
  frame.safe.moves[frame.safe.size++] = move;
  RekeyAfter(frame.keys, frame.position, move.from, move.to);
}

// Plays the safe foundation moves after a move, and the moves to the one of two positions that
// reach each other in one move that the search keeps, until none is left. A card at the end of a
// column that lies on a face-up card goes up whenever it fits, as it can come straight back down
// onto the card it left; the quick search, which never brings a foundation card down, does
// without it, as it does without every foundation card. A run lying on the second of two twins
// goes onto the first (see ShiftOntoTheFirstTwin), but for after a step: a shift onto the second
// twin is a step, searched as it is, and the run would only go straight back.
void PlaySafe(Frame& frame) {
  for (;;) {
    PlaySafeFoundationMoves(
        frame.position, [&frame](Move move) { RecordSafe(frame, move); }, CardsThatCanComeBack::GoUp);
    const std::optional<Move> shift =
        frame.mustUse == kNoCard ? ShiftOntoTheFirstTwin(frame.position) : std::nullopt;
    if (!shift.has_value()) {
      return;
    }
    Play(frame.position, *shift);
    RecordSafe(frame, *shift);
  }
}

using Clock = std::chrono::steady_clock;

class Search {
 public:
  Search(const Position& start, const Budget& budget, Pruning pruning, Bound bound, Clock::time_point began,
         std::optional<Shuffle> shuffle = std::nullopt)
      : budget_(budget),
        pruning_(pruning),
        bound_(bound),
        began_(began),
        shuffle_(shuffle),
        stack_(kFramesAtFirst) {
    Frame& root = stack_[depth_++];
    root.position = start;
    PlaySafe(root);
    root.keys = KeyPartsOf(root.position);
    root.kept = KeyOf(root.keys, root.position);
    seen_.Insert(*root.kept);
  }

  // Searches on for at most `tries` tried moves; an answer once the search has ended: won,
  // searched through, or a budget spent, `positionsElsewhere` counted against the positions.
  std::optional<Answer> Resume(std::uint64_t tries, std::uint64_t positionsElsewhere) {
    Answer answer;
    if (!started_) {
      started_ = true;
      if (Top().position.CanFinishByItself()) {
        return Finish(answer, Won());
      }
      if (IsShownLost(Top().position)) {
        return Finish(answer, Outcome::Unwinnable);
      }
      GenerateMoves(Top());
    }
    for (const std::uint64_t last = tries_ + tries; depth_ > 0 && tries_ != last;) {
      if (Top().next == Top().moves.size) {
        BackUp();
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
      if (Top().position.CanFinishByItself()) {
        return Finish(answer, Won());
      }
      if (seen_.size() + positionsElsewhere >= budget_.positions) {
        answer.limit = Limit::Positions;
        return Finish(answer, Outcome::Undecided);
      }
      GenerateMoves(Top());
    }
    if (depth_ > 0) {
      return std::nullopt;
    }
    return Finish(answer, Outcome::Unwinnable);
  }

  [[nodiscard]] std::uint64_t Positions() const { return seen_.size(); }
  [[nodiscard]] const SeenPositions& Seen() const { return seen_; }
  // Passes over the positions that the other search has seen as well as its own.
  void PassOver(const SeenPositions* searched) { searchedElsewhere_ = searched; }
  // Keeps the positions it has searched through in `searched`, and passes over those kept there
  // before.
  void KeepSearchedThrough(SeenPositions* searched) { searchedThrough_ = searched; }
  [[nodiscard]] std::uint64_t Tries() const { return tries_; }

 private:
  // The frames stay in place when the search backs up, so that going deeper again reuses them.
  static constexpr std::size_t kFramesAtFirst = 256;

  [[nodiscard]] Frame& Top() { return stack_[depth_ - 1]; }

  void BackUp() {
    if (searchedThrough_ != nullptr && Top().kept.has_value()) {
      searchedThrough_->Insert(*Top().kept);
    }
    --depth_;
  }

  void GenerateMoves(Frame& frame) {
    solver::GenerateMoves(frame.position, frame.undoable ? frame.via : std::nullopt, frame.moves, pruning_,
                          frame.mustUse, frame.placed);
    if (shuffle_.has_value()) {
      shuffle_->Apply(frame.moves);
    }
  }

  // Plays the top frame's next move into the frame above it; false, with the stack as it was,
  // when the position it gives was seen before or is shown lost without a search.
  bool PushChild() {
    if (depth_ == stack_.size()) {
      stack_.resize(2 * stack_.size());
    }
    Frame& parent = Top();
    Frame& child = stack_[depth_];
    child.position = parent.position;
    child.keys = parent.keys;
    const Move move = parent.moves.moves[parent.next++];
    child.via = move;
    child.safe.size = 0;
    child.next = 0;
    child.mustUse = CardToUseNext(parent.position, move);
    child.placed = IsPlacedFromTheStock(parent.position, move) && parent.mustUse == kNoCard ? move.card : kNoCard;
    const bool turned = Play(child.position, move).has_value();
    RekeyAfter(child.keys, child.position, move.from, move.to);
    // A card put onto a column from the ring or a foundation is a step for a card to go onto it:
    // it must not go straight back up, and it lets no other card go up safely, as the
    // foundations are no higher.
    if (child.mustUse == kNoCard || move.from < kColumnCount) {
      PlaySafe(child);
    }
    child.undoable = !turned && child.safe.size == 0;
    if (child.safe.size != 0) {
      child.mustUse = kNoCard;
      child.placed = kNoCard;
    }
    if (!Visit(child) || (IsWorthBounding(child) && IsShownLost(child.position))) {
      return false;
    }
    ++depth_;
    return true;
  }

  // Whether the move puts a card from the stock's cycle where what follows it is searched only
  // for what could not have come first (see Rules.h): in draw three onto a column, and in a
  // complete search up. The quick search leaves out, in the position before, the moves of column
  // cards that uncover a card unable to go up yet, which the card gone up may let go up.
  [[nodiscard]] bool IsPlacedFromTheStock(const Position& position, Move move) const {
    if (move.from != kWastePlace) {
      return false;
    }
    return move.to == kFoundationPlace ? pruning_ == Pruning::Complete : position.IsDrawThree();
  }

  [[nodiscard]] bool IsShownLost(const Position& position) const {
    return bound_ == Bound::Used && SomeCardCanNeverGoUp(position);
  }

  // The bound costs a good part of a position's search, so it is left to the positions searched
  // in full: the position after a step on the way to a move that uses its card (see Visit) is
  // bounded with that move. In draw three, where the bound weighs more, only the positions after
  // a card was put onto a column, covering the one it went onto, are bounded: going up seldom
  // leaves a card unable to. A position left unbounded is only left to the search.
  [[nodiscard]] static bool IsWorthBounding(const Frame& frame) {
    return frame.mustUse == kNoCard && (frame.via->to < kColumnCount || !frame.position.IsDrawThree());
  }

  // Whether the frame's position is new to the search, and to the one it passes over (see
  // PassOver). A position after a shift, a foundation card coming down or, in draw one, a card
  // of the ring put onto a column is only a step on the way to the move that uses its card: it
  // is not kept among the positions seen. After a shift it needs no search if the position was
  // searched in full, as is often so; the other steps seldom give a position seen, and are not
  // looked up.
  // Such steps cannot follow each other round for ever: no card that goes onto a card a shift
  // uncovered comes off a face-up card of that value (the shift put the run on the only other
  // one), so a shift never follows a shift; each of the other steps lowers the foundations or
  // takes a card out of the ring, and none of these steps raises the one or fills the other.
  bool Visit(Frame& frame) {
    frame.kept.reset();
    if (frame.mustUse != kNoCard && frame.via->from >= kColumnCount) {
      return true;
    }
    const PositionKey key = KeyOf(frame.keys, frame.position);
    if (frame.mustUse == kNoCard) {
      frame.kept = key;
    }
    const bool fresh = frame.mustUse == kNoCard ? seen_.Insert(key) : !seen_.Contains(key);
    return fresh && (searchedElsewhere_ == nullptr || !searchedElsewhere_->Contains(key)) &&
           (searchedThrough_ == nullptr || !searchedThrough_->Contains(key));
  }

  // The line along the stack, closed by the foundation moves that finish the table.
  Outcome Won() {
    for (std::size_t at = 0; at < depth_; ++at) {
      const Frame& frame = stack_[at];
      if (frame.via.has_value()) {
        line_.push_back(*frame.via);
      }
      line_.insert(line_.end(), frame.safe.moves.begin(), frame.safe.moves.begin() + frame.safe.size);
    }
    Position end = Top().position;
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
  Bound bound_;
  Clock::time_point began_;
  std::optional<Shuffle> shuffle_;
  SeenPositions seen_;
  const SeenPositions* searchedElsewhere_ = nullptr;
  SeenPositions* searchedThrough_ = nullptr;
  std::vector<Frame> stack_;
  std::size_t depth_ = 0;
  std::vector<Move> line_;
  std::uint64_t tries_ = 0;
  bool started_ = false;
};

// The quick search under way, and the count of the positions searched by those it left
// behind: a depth-first search that went wrong early can spend all its time under that one
// move, so the quick search starts afresh now and then, in another order, each time with
// twice the tries. A fresh start passes over the positions the earlier ones searched through
// without a win, so that it looks where they did not: on a lost deal the quick searches
// together then walk their moves about once, not once a fresh start.
class QuickSearch {
 public:
  QuickSearch(const Position& start, const Budget& budget, Bound bound, Clock::time_point began)
      : start_(start), budget_(budget), bound_(bound), began_(began) {
    StartSearch(std::nullopt);
  }

  std::optional<Answer> Resume(std::uint64_t tries, std::uint64_t positionsElsewhere) {
    if (search_->Tries() >= kTriesBeforeAFreshStart << freshStarts_) {
      positionsLeftBehind_ += search_->Positions();
      ++freshStarts_;
      StartSearch(Shuffle(freshStarts_));
    }
    std::optional<Answer> answer = search_->Resume(tries, positionsElsewhere);
    if (answer.has_value()) {
      answer->positions += positionsLeftBehind_;
    }
    return answer;
  }

  // The positions the search under way keeps and those kept as searched through, which count
  // against the budget.
  [[nodiscard]] std::uint64_t Positions() const { return search_->Positions() + searchedThrough_.size(); }
  void PassOver(const SeenPositions* searched) {
    searchedElsewhere_ = searched;
    search_->PassOver(searched);
  }
  [[nodiscard]] std::uint64_t PositionsSearched() const { return positionsLeftBehind_ + search_->Positions(); }

 private:
  void StartSearch(std::optional<Shuffle> shuffle) {
    search_.emplace(start_, budget_, Pruning::Quick, bound_, began_, shuffle);
    search_->PassOver(searchedElsewhere_);
    search_->KeepSearchedThrough(&searchedThrough_);
  }

  const Position& start_;
  Budget budget_;
  Bound bound_;
  Clock::time_point began_;
  std::optional<Search> search_;
  std::uint64_t freshStarts_ = 0;
  std::uint64_t positionsLeftBehind_ = 0;
  const SeenPositions* searchedElsewhere_ = nullptr;
  // The positions the quick searches have searched through, finding no win. Most deals are won
  // before it holds many, so it starts small.
  SeenPositions searchedThrough_{std::size_t{1} << 10U};
};

// The quick search finds most wins far sooner, but some only the complete search finds soon:
// the two take turns, a few slices of tries each, until one answers. Only the complete search may
// answer "unwinnable"; the quick one, searched through, stops taking turns. The quick search
// passes over the positions the complete one has seen, which that one searches in full.
class TakingTurns {
 public:
  TakingTurns(const Position& start, const Budget& budget, Bound bound, Clock::time_point began)
      : start_(start), budget_(budget), bound_(bound), began_(began), quick_(start_, budget, bound, began) {}
  // The quick search keeps a reference to the start it holds.
  TakingTurns(const TakingTurns&) = delete;
  TakingTurns& operator=(const TakingTurns&) = delete;

  // A turn of each search still going; an answer once one of them answers, with the positions of
  // both. `positionsElsewhere` count against the budget too.
  std::optional<Answer> Resume(std::uint64_t positionsElsewhere) {
    if (quickGoing_) {
      if (std::optional<Answer> answer =
              quick_.Resume(kQuickTurns * kTriesInASlice, CompletePositions() + positionsElsewhere);
          answer.has_value()) {
        if (answer->outcome != Outcome::Unwinnable) {
          answer->positions += CompletePositions();
          return answer;
        }
        quickGoing_ = false;
      }
    }
    // Most deals are won within the quick search's first turn, before the complete one is made.
    if (!complete_.has_value()) {
      complete_.emplace(start_, budget_, Pruning::Complete, bound_, began_);
      quick_.PassOver(&complete_->Seen());
    }
    if (std::optional<Answer> answer =
            complete_->Resume(kCompleteTurns * kTriesInASlice, quick_.Positions() + positionsElsewhere);
        answer.has_value()) {
      answer->positions += quick_.PositionsSearched();
      return answer;
    }
    return std::nullopt;
  }

  // Stops the quick search, once the wins it finds soonest are unlikely to come.
  void LeaveToTheCompleteSearch() { quickGoing_ = false; }

  // The positions that count against the budget, and those an answer counts.
  [[nodiscard]] std::uint64_t Positions() const { return quick_.Positions() + CompletePositions(); }
  [[nodiscard]] std::uint64_t PositionsSearched() const { return quick_.PositionsSearched() + CompletePositions(); }

 private:
  [[nodiscard]] std::uint64_t CompletePositions() const { return complete_.has_value() ? complete_->Positions() : 0; }

  Position start_;
  Budget budget_;
  Bound bound_;
  Clock::time_point began_;
  QuickSearch quick_;
  std::optional<Search> complete_;
  bool quickGoing_ = true;
};

// The draw-one game of a draw-three position: the same columns and foundations, and every card
// of the stock's cycle in the ring. Any card of a draw-one ring can come up at any time, so every
// line of the draw-three game is a line of this one: when this one cannot be won, neither can
// the position.
Position AsDrawOne(const Position& position) {
  Position drawOne = position;
  drawOne.drawMode = 1;
  drawOne.stock = RecycledStock(position);
  drawOne.waste.clear();
  drawOne.setAside.clear();
  return drawOne;
}

// In draw three, the search of the position's draw-one game, which can prove a lost deal in a
// fraction of the draw-three search, as the stock's order no longer matters there. It may only
// answer "unwinnable", or that a budget ran out; a win proves nothing, and ends its turns.
class DrawOneProof {
 public:
  DrawOneProof(const Position& start, const Budget& budget, Bound bound, Clock::time_point began)
      : game_(AsDrawOne(start), budget, bound, began) {}

  std::optional<Answer> Resume(std::uint64_t positionsElsewhere) {
    for (std::uint64_t round = 0; round < Rounds() && !won_; ++round) {
      std::optional<Answer> answer = game_.Resume(positionsElsewhere);
      if (++roundsPlayed_ == kRoundsOfTheQuickSearch) {
        game_.LeaveToTheCompleteSearch();
      }
      if (answer.has_value() && answer->outcome == Outcome::Won) {
        won_ = true;
      } else if (answer.has_value()) {
        return answer;
      }
    }
    return std::nullopt;
  }

  [[nodiscard]] std::uint64_t Positions() const { return game_.Positions(); }
  [[nodiscard]] std::uint64_t PositionsSearched() const { return game_.PositionsSearched(); }

 private:
  // Most draw-one games are won within a round of turns, by the quick search. One that takes
  // several is likely lost, and its proof, mostly far shorter than the draw-three search, then
  // takes most turns. Its quick search still wins some games late, so it stops only a few rounds
  // later, leaving the proof to the complete search.
  static constexpr std::uint64_t kRoundsWhileLikelyWon = 3;
  static constexpr std::uint64_t kRoundsOnceLikelyLost = 8;
  static constexpr std::uint64_t kRoundsOfTheQuickSearch = 8;

  [[nodiscard]] std::uint64_t Rounds() const {
    return roundsPlayed_ < kRoundsWhileLikelyWon ? 1 : kRoundsOnceLikelyLost;
  }

  TakingTurns game_;
  std::uint64_t roundsPlayed_ = 0;
  bool won_ = false;
};

}  // namespace

// In draw three the proof in the draw-one game takes turns with the game's own searches.
Answer Solve(const Position& start, const Budget& budget, Bound bound) {
  const Clock::time_point began = Clock::now();
  TakingTurns game(start, budget, bound, began);
  std::optional<DrawOneProof> drawOne;
  const auto drawOnePositions = [&drawOne] { return drawOne.has_value() ? drawOne->Positions() : 0; };
  for (;;) {
    if (std::optional<Answer> answer = game.Resume(drawOnePositions()); answer.has_value()) {
      answer->positions += drawOne.has_value() ? drawOne->PositionsSearched() : 0;
      return *std::move(answer);
    }
    if (start.IsDrawThree() && !drawOne.has_value()) {
      drawOne.emplace(start, budget, bound, began);
    }
    if (drawOne.has_value()) {
      if (std::optional<Answer> answer = drawOne->Resume(game.Positions()); answer.has_value()) {
        answer->positions += game.PositionsSearched();
        return *std::move(answer);
      }
    }
  }
}

std::vector<Move> ExpandDraws(const Position& start, const std::vector<Move>& moves) {
  Position position = start;
  std::vector<Move> taps;
  for (Move move : moves) {
    if (move.from == kWastePlace) {
      for (int draws = position.IsDrawThree() ? move.draws : DrawsToReach(position, move.card); draws > 0; --draws) {
        taps.push_back(Move{});
        DrawFromStock(position);
      }
      move.draws = 0;
    }
    assert(IsLegal(position, move));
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
