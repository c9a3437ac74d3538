/*
 * Checks that a snapshot of the game's table can be turned into the solver's own position, and
 * that solution steps and cards are put into the right words. The main test keeps two states side
 * by side: the solver's position, advanced by its own moves, and a running game, advanced by
 * scripts made from the same steps. After the deal and after each step the game is captured as a
 * snapshot, converted and compared. The remaining tests edit a dealt snapshot by hand to reach
 * cases that the replay does not single out, or feed card names straight to the wording function.
 */
#include "analysis/TablePosition.h"

#include <gtest/gtest.h>

#include "app/SolveRun.h"
#include "moves/UserInput.h"
#include "solver/Rules.h"
#include "solver/Solver.h"
#include "table/Shuffle.h"
#include "tests/support/TableGame.h"
#include "undo/TableSnapshot.h"

namespace klondike {
namespace {

using solver::Position;

#ifdef KLONDIKE_SHORT_SOLVER_REPLAY
// The replay needs at least one solved deal among these seeds in each draw mode, because it ends
// by requiring a count above zero. Lowering or shifting the range can therefore fail the test
// without any change in the game.
constexpr std::uint64_t kReplayedSeeds = 1;
#else
constexpr std::uint64_t kReplayedSeeds = 3;
#endif

// Rows are compared as text, so a mismatch can be printed as it was compared. Each name is
// followed by a space, which keeps neighbouring names apart, and an empty row gives an empty
// string.
template <std::size_t Capacity>
std::string RowText(const solver::CardRow<Capacity>& row) {
  std::string text;
  for (std::size_t at = 0; at < row.size; ++at) {
    text += solver::NameOfCard(row[at]) + " ";
  }
  return text;
}

::testing::AssertionResult PositionsAgree(const Position& expected, const Position& actual) {
  for (std::size_t column = 0; column < solver::kColumnCount; ++column) {
    const solver::Column& wanted = expected.columns[column];
    const solver::Column& found = actual.columns[column];
    // The face-down count is compared besides the names, since two columns with the same cards can
    // still differ in how many are turned.
    if (RowText(wanted.cards) != RowText(found.cards) || wanted.faceDown != found.faceDown) {
      return ::testing::AssertionFailure() << "column " << column << ": [" << RowText(wanted.cards) << "] "
                                           << int{wanted.faceDown} << " face down, the table's ["
                                           << RowText(found.cards) << "] " << int{found.faceDown};
    }
  }
  if (expected.foundations != actual.foundations) {
    return ::testing::AssertionFailure() << "the foundations differ";
  }
  // In each pair the expected text comes first and the table's second, and the messages below rely
  // on that order.
  const std::array<std::pair<const char*, std::pair<std::string, std::string>>, 3> rows{{
      {"stock", {RowText(expected.stock), RowText(actual.stock)}},
      {"waste", {RowText(expected.waste), RowText(actual.waste)}},
      {"set aside", {RowText(expected.setAside), RowText(actual.setAside)}},
  }};
  for (const auto& [name, texts] : rows) {
    if (texts.first != texts.second) {
      return ::testing::AssertionFailure() << name << ": [" << texts.first << "], the table's [" << texts.second << "]";
    }
  }
  return ::testing::AssertionSuccess();
}

// Builds the wording independently of DescribeMoveBetween, from the step and not from two
// snapshots. Draws are settled first because their text names no card, and a missing onto stands
// for a move to an empty column.
std::string ExpectedDescription(const SolutionStep& step) {
  if (step.move.IsDraw()) {
    return step.recycles ? "the waste turned over" : "a draw from the stock";
  }
  const std::string card = CardInWords(solver::NameOfCard(step.move.card));
  if (step.move.to == solver::kFoundationPlace) {
    return card + " to its foundation";
  }
  return step.onto.has_value() ? card + " onto " + CardInWords(*step.onto) : card + " to an empty column";
}

Move SnapshotOf(const TableGame& game) { return CaptureTable(game.table()); }

class ReplayedGames : public ::testing::TestWithParam<int> {};

// A won line played tap by tap through the real game: after each step the solver's position of
// the table is the position the solver reaches by the same moves, the stock's cycle and draw
// groups included, and the step is told in words as it was made.
TEST_P(ReplayedGames, TheTablesPositionIsTheSolversAfterEveryStep) {
  const int drawMode = GetParam();
  int replayed = 0;
  for (std::uint64_t seed = 1; seed <= kReplayedSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The position is built from the same seed and draw mode that the game below is given, so both
    // must start from one deal. The first comparison, marked "the deal", proves this before any
    // move is made.
    Position expected = solver::DealtPosition(solver::CardsNamed(FirstDealOrder(seed)).value(), drawMode);
    const solver::Answer answer = solver::Solve(expected, {.seconds = 1});
    // A deal not won within the one-second limit has no line to replay, so it is skipped and not
    // failed.
    if (answer.outcome != solver::Outcome::Won) {
      continue;
    }
    ++replayed;
    TableGame game({.drawMode = drawMode, .seed = seed});
    game.FinishDeal();
    ASSERT_TRUE(PositionsAgree(expected, PositionOfSnapshot(SnapshotOf(game), drawMode).value())) << "the deal";
    // The steps are worked out from the starting position, so this must come before Play begins to
    // change expected in place.
    const std::vector<SolutionStep> steps = SolutionSteps(expected, answer.moves);
    for (std::size_t at = 0; at < steps.size(); ++at) {
      SCOPED_TRACE("step " + std::to_string(at));
      // Captured before the script runs, since the description is derived from the difference
      // between the two snapshots.
      const Move before = SnapshotOf(game);
      ASSERT_TRUE(game.RunScript(SolutionScript({steps[at]})));
      solver::Play(expected, steps[at].move);
      const Move after = SnapshotOf(game);
      ASSERT_TRUE(PositionsAgree(expected, PositionOfSnapshot(after, drawMode).value()));
      EXPECT_EQ(DescribeMoveBetween(before, after), ExpectedDescription(steps[at]));
    }
  }
  // Without this the test would pass with nothing checked if every seed were skipped.
  EXPECT_GT(replayed, 0);
}

INSTANTIATE_TEST_SUITE_P(BothDrawModes, ReplayedGames, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });

// A column's last card counts as face up before the player has turned it: turning is free.
TEST(TablePosition, AColumnsLastCardCountsAsFaceUpBeforeItIsTurned) {
  TableGame game({.deck = std::nullopt, .seed = 4});
  game.FinishDeal();
  Move snapshot = SnapshotOf(game);
  // Marks the whole column face down, its last card included. The dealt column holds seven cards,
  // so the expected count is 7 - 1 = 6.
  snapshot.faceUp[6].assign(snapshot.faceUp[6].size(), false);
  const Position position = PositionOfSnapshot(snapshot, 1).value();
  EXPECT_EQ(position.columns[6].faceDown, 6);
}

// A snapshot no table holds gives no position rather than a wrong one.
TEST(TablePosition, ASnapshotWithANameThatIsNoCardOrAFoundationOutOfOrderGivesNone) {
  TableGame game({.seed = 4});
  game.FinishDeal();
  const Move dealt = SnapshotOf(game);
  // Each copy carries a single fault, so one refusal cannot hide behind another: a name with no
  // such suit, a foundation that starts at 2, and a 2 of spades on the ace of hearts.
  Move namesNoCard = dealt;
  namesNoCard.bottoms[0] = Pile{"X9"};
  Move foundationOutOfOrder = dealt;
  foundationOutOfOrder.tops[0] = Pile{"H2"};
  Move foundationOfTwoSuits = dealt;
  foundationOfTwoSuits.tops[0] = Pile{"HA", "S2"};
  for (const Move* damaged : {&namesNoCard, &foundationOutOfOrder, &foundationOfTwoSuits}) {
    EXPECT_FALSE(PositionOfSnapshot(*damaged, 1).has_value());
  }
}

TEST(TablePosition, CardsAreToldInWords) {
  // The last case, Z1, names no card and comes back unchanged, so the function needs no error
  // result.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"H7", "the 7 of hearts"}, {"SA", "the ace of spades"},  {"CQ", "the queen of clubs"},
      {"D10", "the 10 of diamonds"}, {"HK", "the king of hearts"}, {"Z1", "Z1"}};
  for (const auto& [name, words] : cases) {
    EXPECT_EQ(CardInWords(name), words);
  }
}

}  // namespace
}  // namespace klondike
