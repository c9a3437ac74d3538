/*
 * Solves the deal that the options describe, prints the answer as JSON and, when asked, writes an
 * input script that replays a won line by taps. The solver's moves don't say which pile or card a
 * tap must reach, so a StepWriter plays them on its own copy of the start position and notes the
 * names as they stand at each step. The JSON and the script are both built from those steps, so
 * they describe the same line.
 */
#include "app/SolveRun.h"

#include <array>
#include <fstream>
#include <iostream>
#include <sstream>

#include "table/Shuffle.h"

namespace klondike {
namespace {

using solver::Card;
using solver::Move;

// Time for the slides of a move or a draw to end before the next tap.
constexpr const char* kSettle = "wait 0.3";
// The deal lays out a card every hundredth of a second, 28 cards at least 28 frames.
constexpr const char* kDealWait = "wait 1";

// Follows the line over the position, with the foundation each suit was put on.
class StepWriter {
 public:
  // A negative slot is a foundation that no suit has taken yet.
  explicit StepWriter(const solver::Position& start) : position_(start) { slots_.fill(-1); }

  // Names are read before solver::Play changes the position: afterwards the moved card would
  // itself be the top of its new pile. Steps must therefore come in playing order, each one
  // starting where the last one ended.
  SolutionStep Step(Move move) {
    SolutionStep step;
    step.move = move;
    if (move.IsDraw()) {
      step.from = "Stock";
      step.to = "Waste";
      step.recycles = position_.stock.empty();
      solver::Play(position_, move);
      return step;
    }
    step.from = PlaceName(move.from, move.card);
    step.onto = Onto(move);
    // An ace opens a foundation, so its slot is taken before the target is named. Otherwise
    // PlaceName would find no slot for the suit and fall through to a column name.
    if (move.to == solver::kFoundationPlace && solver::ValueOf(move.card) == 1) {
      TakeFoundationFor(solver::SuitOf(move.card));
    }
    step.to = PlaceName(move.to, move.card);
    if (const std::optional<Card> turned = solver::Play(position_, move); turned.has_value()) {
      step.turned = solver::NameOfCard(*turned);
    }
    return step;
  }

 private:
  [[nodiscard]] std::optional<std::string> Onto(Move move) const {
    if (move.to == solver::kFoundationPlace) {
      // The count of cards built is also the value of the top card: with 5 built, the move lands
      // on the 5 of the same suit.
      const int built = position_.foundations[static_cast<std::size_t>(solver::SuitOf(move.card))];
      if (built == 0) {
        return std::nullopt;
      }
      return solver::NameOfCard(solver::CardOf(solver::SuitOf(move.card), built));
    }
    const solver::Column& column = position_.columns[move.to];
    if (column.empty()) {
      return std::nullopt;
    }
    return solver::NameOfCard(column.cards.back());
  }

  // Foundations fill from the left in the order the aces arrive. If suit 2 comes first and suit 0
  // next, slots_ is {2, 0, -1, -1} and suit 0 lives on Foundation1.
  void TakeFoundationFor(int suit) {
    for (int& slot : slots_) {
      if (slot < 0) {
        slot = suit;
        return;
      }
    }
  }

  [[nodiscard]] std::string PlaceName(std::uint8_t place, Card card) const {
    if (place == solver::kWastePlace) {
      return "Waste";
    }
    if (place == solver::kFoundationPlace) {
      for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        if (slots_[slot] == solver::SuitOf(card)) {
          return "Foundation" + std::to_string(slot);
        }
      }
    }
    return "Column" + std::to_string(place);
  }

  solver::Position position_;
  // Indexed by foundation number; holds the suit built there.
  std::array<int, 4> slots_{};
};

// A move has "onto" even when the pile is empty, as null, while "turn" is left out when no card is
// uncovered.
nlohmann::json StepJson(const SolutionStep& step) {
  if (step.move.IsDraw()) {
    return {{"action", step.recycles ? "recycle" : "draw"}};
  }
  nlohmann::json json{{"action", "move"},
                      {"card", solver::NameOfCard(step.move.card)},
                      {"from", step.from},
                      {"to", step.to},
                      {"onto", step.onto.has_value() ? nlohmann::json(*step.onto) : nlohmann::json(nullptr)}};
  if (step.turned.has_value()) {
    json["turn"] = *step.turned;
  }
  return json;
}

std::optional<solver::Position> DealOfOptions(const Options& options) {
  // A deck given in full wins over the seed; with neither, seed 0 is dealt.
  const Pile order = options.deck.has_value() ? *options.deck : FirstDealOrder(options.seed.value_or(0));
  const std::optional<std::vector<Card>> cards = solver::CardsNamed(order);
  if (!cards.has_value()) {
    return std::nullopt;
  }
  return solver::DealtPosition(*cards, options.drawMode);
}

}  // namespace

std::vector<SolutionStep> SolutionSteps(const solver::Position& start, const std::vector<Move>& moves) {
  StepWriter writer(start);
  std::vector<SolutionStep> steps;
  for (const Move move : solver::ExpandDraws(start, moves)) {
    steps.push_back(writer.Step(move));
  }
  return steps;
}

nlohmann::json AnswerJson(const solver::Position& start, const solver::Answer& answer) {
  nlohmann::json json{{"outcome", solver::OutcomeName(answer.outcome)},
                      {"draw", start.drawMode},
                      {"positions", answer.positions},
                      {"seconds", answer.seconds}};
  if (answer.outcome == solver::Outcome::Undecided) {
    json["limit"] = solver::LimitName(answer.limit);
  }
  nlohmann::json moves = nlohmann::json::array();
  for (const SolutionStep& step : SolutionSteps(start, answer.moves)) {
    moves.push_back(StepJson(step));
  }
  // This counts steps, taps on the stock included, so it can differ from the length of the
  // solver's own list. It is read before the array is moved away.
  json["moveCount"] = moves.size();
  json["moves"] = std::move(moves);
  return json;
}

// A move is two taps, the card and then its target: the card it lands on, or the pile object when
// that pile is empty. A draw and a recycle are the same tap on the stock.
std::string SolutionScript(const std::vector<SolutionStep>& steps) {
  std::ostringstream script;
  script << kDealWait << "  # the deal lays out the columns\n";
  for (const SolutionStep& step : steps) {
    if (step.move.IsDraw()) {
      script << "tap-object StockButton\n";
    } else {
      script << "tap-card " << solver::NameOfCard(step.move.card) << '\n';
      if (step.onto.has_value()) {
        script << "tap-card " << *step.onto << '\n';
      } else {
        script << "tap-object " << step.to << '\n';
      }
    }
    script << kSettle << '\n';
    // The uncovered card needs its own tap and wait before a later step can use it.
    if (step.turned.has_value()) {
      script << "tap-card " << *step.turned << "  # turn the uncovered card\n" << kSettle << '\n';
    }
  }
  script << kDealWait << "  # the win check runs four times a second\n";
  return script.str();
}

// Returns 2 when the deal can't be read, 1 when a requested script isn't written, and 0 otherwise,
// even for a deal that was not won. The JSON is printed before the script is considered, so it is
// there on exit code 1 too.
int RunSolve(const Options& options) {
  const std::optional<solver::Position> start = DealOfOptions(options);
  if (!start.has_value()) {
    std::cerr << "klondike: --solve: the deal names a card that is no card\n";
    return 2;
  }
  solver::Budget budget;
  budget.seconds = options.solveSeconds;
  const solver::Answer answer = solver::Solve(*start, budget);
  std::cout << AnswerJson(*start, answer).dump() << '\n';
  if (!options.solutionScriptPath.has_value()) {
    return 0;
  }
  if (answer.outcome != solver::Outcome::Won) {
    std::cerr << "klondike: --solution-script: the deal was not won, so no script was written\n";
    return 1;
  }
  std::ofstream file(*options.solutionScriptPath, std::ios::binary | std::ios::trunc);
  file << SolutionScript(SolutionSteps(*start, answer.moves));
  // Closing flushes what is still buffered, so the test below sees a late write error as well as a
  // failed open.
  file.close();
  if (!file) {
    std::cerr << "klondike: --solution-script: cannot write " << *options.solutionScriptPath << '\n';
    return 1;
  }
  return 0;
}

}  // namespace klondike
