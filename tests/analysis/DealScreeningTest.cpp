/*
 * Checks that dealing only winnable games gives shuffles the solver can win, and that the table
 * deals, labels and waits for them as it should. Most tests screen a seed's shuffles directly,
 * then run a game on the same seed and compare the columns. The helpers rebuild the expected cards
 * from a seed and a shuffle number, apart from the game under test. The last test swaps in a
 * worker that holds its jobs, so that a reload can fall in the middle of a screening.
 */
#include "analysis/DealScreening.h"

#include <gtest/gtest.h>

#include "results/GameFile.h"
#include "shell/UIButtons.h"
#include "solver/Solver.h"
#include "table/Shuffle.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

// Every source made from one seed numbers the same shuffles alike, so a test can screen them apart
// from the game and still expect the same deals.
platform::RandomSource SeededShuffles(std::uint64_t seed) {
  platform::RandomSource shuffles;
  shuffles.UseFixedSeed(seed);
  return shuffles;
}

// Picks the shuffle by its number and leaves the source unchanged, so the order a screening
// reports can be rebuilt without going through the earlier ones.
Pile ShuffleAt(const platform::RandomSource& shuffles, std::uint64_t index) {
  platform::RandomGenerator generator = shuffles.ShuffleGenerator(index);
  Pile order = GenerateDeck();
  ShuffleWith(order, generator);
  return order;
}

// The solver's own dealing lays out the columns, which makes the comparison a check that table and
// solver agree on who gets which card. Draw mode 1 serves for every caller because only the
// columns are read.
std::array<Pile, kColumnCount> ColumnsDealtFrom(const Pile& order) {
  const solver::Position dealt = solver::DealtPosition(solver::CardsNamed(order).value(), 1);
  std::array<Pile, kColumnCount> columns;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    for (std::size_t at = 0; at < dealt.columns[column].cards.size; ++at) {
      columns[column].push_back(solver::NameOfCard(dealt.columns[column].cards[at]));
    }
  }
  return columns;
}

std::array<Pile, kColumnCount> ColumnsOf(const TableGame& game) {
  std::array<Pile, kColumnCount> columns;
  for (int column = 0; column < kColumnCount; ++column) {
    columns[static_cast<std::size_t>(column)] = game.Column(column);
  }
  return columns;
}

// Stays false, so the screenings that are given it run to their own end.
const std::atomic<bool> kNotCancelled = false;

TEST(ScreenNextDeal, TheDealIsTheFirstShuffleFromTheGivenOneThatTheSolverWins) {
  for (const std::int32_t drawMode : {1, 3}) {
    SCOPED_TRACE("draw " + std::to_string(drawMode));
    const platform::RandomSource shuffles = SeededShuffles(11);
    std::uint64_t first = 0;
    for (int deal = 0; deal < 3; ++deal) {
      const ScreenedDeal screened = ScreenNextDeal(shuffles, first, drawMode, kNotCancelled).value();
      EXPECT_GE(screened.shuffle, first);
      EXPECT_EQ(screened.order, ShuffleAt(shuffles, screened.shuffle)) << "the shuffle the table would deal";
      EXPECT_EQ(screened.drawMode, drawMode);
      // The reported order is solved again on its own, under the same draw mode and with 5 seconds
      // rather than the default 2, instead of trusting the screening's word.
      const solver::Position start = solver::DealtPosition(solver::CardsNamed(screened.order).value(), drawMode);
      const solver::Answer answer = solver::Solve(start, {.seconds = 5});
      ASSERT_EQ(answer.outcome, solver::Outcome::Won);
      EXPECT_GT(screened.moveCount, 0U);
      // Starting one past the shuffle just found keeps it from being found again: after shuffle 4
      // the search goes on from 5.
      first = screened.shuffle + 1;
    }
  }
}

TEST(ScreenNextDeal, ACancelledScreeningGivesNoDeal) {
  // The flag is set before the call, so the screening has to come back empty instead of handing
  // over a deal.
  const std::atomic<bool> cancelled = true;
  EXPECT_FALSE(ScreenNextDeal(SeededShuffles(3), 0, 1, cancelled).has_value());
}

TEST(WinnableDeals, TheGameDealsTheScreenedShufflesInOrderAndSaysHowTheyWereWon) {
  for (const std::int32_t drawMode : {1, 3}) {
    SCOPED_TRACE("draw " + std::to_string(drawMode));
    const platform::RandomSource shuffles = SeededShuffles(5);
    const ScreenedDeal first = ScreenNextDeal(shuffles, 0, drawMode, kNotCancelled).value();
    // Mirrors what the game should do on its second deal: carry on right after the first winnable
    // shuffle, not from shuffle 0 again.
    const ScreenedDeal second = ScreenNextDeal(shuffles, first.shuffle + 1, drawMode, kNotCancelled).value();

    // The seed has to match the one given to SeededShuffles above, or the game would go through
    // other shuffles than those screened here.
    TableGame game({.drawMode = drawMode, .seed = 5, .winnableDealsOnly = true});
    game.FinishDeal();
    EXPECT_EQ(ColumnsOf(game), ColumnsDealtFrom(first.order));
    EXPECT_TRUE(game.IsShown("winnableLabel"));
    EXPECT_EQ(game.TextOf("winnableLabel"), WinnableLabelText(first.moveCount));
    const nlohmann::json dumped = game.Dump();
    EXPECT_EQ(dumped["winnableDealsOnly"], true);
    EXPECT_EQ(dumped["winnable"]["label"], WinnableLabelText(first.moveCount));

    ASSERT_TRUE(game.Press("menu"));
    ASSERT_TRUE(game.Press("restart"));
    game.RunFrames(2);
    game.FinishDeal();
    EXPECT_EQ(ColumnsOf(game), ColumnsDealtFrom(second.order)) << "the next winnable shuffle";
    EXPECT_EQ(game.TextOf("winnableLabel"), WinnableLabelText(second.moveCount));
  }
}

TEST(WinnableDeals, WithTheSettingOffTheDealIsTheUsualShuffleAndNoLabelShows) {
  TableGame game({.seed = 5});
  game.FinishDeal();
  // Without screening the table takes the seed's first shuffle whether or not it can be won, which
  // is the one FirstDealOrder computes.
  EXPECT_EQ(ColumnsOf(game), ColumnsDealtFrom(FirstDealOrder(5)));
  EXPECT_FALSE(game.IsShown("winnableLabel"));
  EXPECT_EQ(game.Dump()["winnable"]["label"], nullptr);
}

TEST(WinnableDeals, TheMenuSwitchesTheSettingForTheNextDeal) {
  TableGame game({.seed = 5});
  game.FinishDeal();
  ASSERT_TRUE(game.Press("menu"));
  EXPECT_EQ(game.TextOf("winnableButton"), "Winnable deals only: off");
  ASSERT_TRUE(game.Press("winnable"));
  // The setting changes at once, but the game already dealt keeps its state; the label appears
  // only after the restart below has dealt a screened game.
  EXPECT_TRUE(GameFile::settings.winnableDealsOnly);
  EXPECT_EQ(game.TextOf("winnableButton"), "Winnable deals only: on");
  EXPECT_FALSE(game.IsShown("winnableLabel")) << "the game on the table was not screened";
  ASSERT_TRUE(game.Press("restart"));
  game.RunFrames(2);
  game.FinishDeal();
  EXPECT_TRUE(game.IsShown("winnableLabel"));
  ASSERT_TRUE(game.Press("menu"));
  EXPECT_EQ(game.TextOf("winnableButton"), "Winnable deals only: on");
}

// A worker that runs nothing until the test says so, on the test's own thread.
class HeldWorker : public platform::BackgroundWorker {
 public:
  // The flag is shared with the ticket given to the game, so a cancel made through the ticket can
  // be seen here by the test.
  struct Held {
    std::unique_ptr<platform::BackgroundJob> job;
    std::shared_ptr<std::atomic<bool>> cancelled;
  };

  // Stores the job without taking a step. Jobs keep the order they were started in, so index 0 is
  // the first screening and index 1 the one after the reload.
  platform::BackgroundTicket Start(std::unique_ptr<platform::BackgroundJob> job) override {
    held.push_back({std::move(job), std::make_shared<std::atomic<bool>>(false)});
    return platform::BackgroundTicket(held.back().cancelled);
  }
  // Empty because RunAtOnce hands a job back itself, at the moment the test chooses.
  void HandBackFinished() override {}
  // Nothing is ever taken out of the list, so jobs already run or cancelled still count.
  [[nodiscard]] std::size_t PendingCount() const override { return held.size(); }

  // Runs the job to its end and hands it back, as a worker without threads would.
  void RunAtOnce(std::size_t index) {
    Held& running = held[index];
    // Step returns true while work is left. The flag is looked at before each step, so a job
    // cancelled beforehand takes none.
    while (!running.cancelled->load() && running.job->Step(*running.cancelled)) {
    }
    // A job cancelled before or during its steps is not handed back, so no result of it reaches
    // the game.
    if (!running.cancelled->load()) {
      running.job->HandBack();
    }
  }

  std::vector<Held> held;
};

// The table waits for its deal while the screening runs; a new game asked for meanwhile cancels
// it, and the next scene screens the same shuffles again, so that the deal stays the seed's.
TEST(WinnableDeals, AReloadCancelsTheScreeningAndTheNextSceneScreensTheSameShuffles) {
  TableGame game({.seed = 5, .winnableDealsOnly = true});
  auto owned = std::make_unique<HeldWorker>();
  // The engine takes ownership below, so the test keeps this reference to reach the held jobs
  // afterwards.
  HeldWorker& worker = *owned;
  game.engine().UseBackgroundWorker(std::move(owned));
  game.RunFrames(2);
  ASSERT_EQ(worker.held.size(), 1U);
  // The first pass of a deal already gives column 6 a card, so an empty list here shows that
  // dealing has not begun.
  EXPECT_TRUE(game.table().bottom6.empty()) << "nothing is dealt before the screening answers";
  EXPECT_EQ(game.Dump()["winnable"]["waitingToDeal"], true);

  game.engine().ReloadScene();
  game.RunFrames(2);
  EXPECT_TRUE(worker.held[0].cancelled->load());
  // The new scene starts a second job of its own; the cancelled one stays at index 0 and is never
  // run.
  ASSERT_EQ(worker.held.size(), 2U);
  worker.RunAtOnce(1);
  game.FinishDeal();
  // Screened from shuffle 0, since the cancelled job must not have used up any shuffles.
  const ScreenedDeal first = ScreenNextDeal(SeededShuffles(5), 0, 1, kNotCancelled).value();
  EXPECT_EQ(ColumnsOf(game), ColumnsDealtFrom(first.order));
  // Only the finished screening moves the count on: if shuffle 2 was the one dealt, the next
  // search starts at 3.
  EXPECT_EQ(DealScreening::nextShuffle, first.shuffle + 1);
}

}  // namespace
}  // namespace klondike
