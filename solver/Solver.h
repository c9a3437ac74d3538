#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "solver/Position.h"
#include "solver/Rules.h"

namespace klondike::solver {

// What the search may spend. `cancel`, when given, may be set from another thread; the search
// looks at it as often as at the clock.
struct Budget {
  double seconds = 2.0;
  std::uint64_t positions = 4'000'000;
  const std::atomic<bool>* cancel = nullptr;
};

enum class Outcome { Won, Unwinnable, Undecided };
// What ended an undecided search.
enum class Limit { None, Time, Positions, Cancelled };

struct Answer {
  Outcome outcome = Outcome::Undecided;
  Limit limit = Limit::None;
  // For a won position: the moves that win it from the position searched, safe foundation moves
  // and the closing foundation moves included. A move from the waste stands for the draws that
  // bring its card up (ExpandDraws spells them out).
  std::vector<Move> moves;
  std::uint64_t positions = 0;
  double seconds = 0;
};

// Whether the search passes over the positions that the bound of solver/LostCards.h shows lost.
// It is left out only to check the bound: no position it shows lost may be won without it.
enum class Bound { Used, Left };

// Searches the position depth first for a win, each distinct position once: a quick search that
// leaves out seldom-needed moves and a complete one, taking turns, of which only the complete
// one may answer "unwinnable". In draw three the position's draw-one game, in which any card of
// the stock can come up at any time, is searched beside them the same way: when it cannot be
// won, neither can the position. Every search passes over the positions that the bound shows
// lost, unless it is left out.
[[nodiscard]] Answer Solve(const Position& start, const Budget& budget = {}, Bound bound = Bound::Used);

// The moves with every tap on the stock written out as a draw of its own, as the game plays
// them one tap at a time.
[[nodiscard]] std::vector<Move> ExpandDraws(const Position& start, const std::vector<Move>& moves);

[[nodiscard]] const char* OutcomeName(Outcome outcome);
[[nodiscard]] const char* LimitName(Limit limit);

}  // namespace klondike::solver
