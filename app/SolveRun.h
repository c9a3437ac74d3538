#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "solver/Solver.h"

namespace klondike {

// One tap-level step of a winning line, as the real table plays it: a tap on the stock, or a
// card taken to a pile (`onto` the card it lands on, none for an empty pile), and the
// face-down card the move uncovers, which the player then turns.
struct SolutionStep {
  solver::Move move;
  std::string from;
  std::string to;
  std::optional<std::string> onto;
  std::optional<std::string> turned;
  // A tap on the stock that finds the cycle used up turns the waste over instead of drawing.
  bool recycles = false;
};

// The steps of the moves from the start, with the game's own pile names: "Column0" to
// "Column6", "Foundation0" to "Foundation3" (an ace takes the first empty one), "Waste",
// "Stock".
[[nodiscard]] std::vector<SolutionStep> SolutionSteps(const solver::Position& start,
                                                      const std::vector<solver::Move>& moves);

// The answer as JSON: outcome, what ended an undecided search, the steps of a won line,
// positions searched and seconds taken.
[[nodiscard]] nlohmann::json AnswerJson(const solver::Position& start, const solver::Answer& answer);

// An input script that plays the steps by taps through the real game from its deal.
[[nodiscard]] std::string SolutionScript(const std::vector<SolutionStep>& steps);

// `--solve`: solves the deal of the options, prints the answer and writes the script that the
// options ask for. Returns the exit code.
[[nodiscard]] int RunSolve(const Options& options);

}  // namespace klondike
