#include "analysis/LossAnalysis.h"

#include <gtest/gtest.h>

#include "analysis/TablePosition.h"
#include "moves/UserInput.h"
#include "solver/Solver.h"
#include "tests/support/TableGame.h"
#include "undo/TableSnapshot.h"

namespace klondike {
namespace {

Pile SuitFromAce(const std::string& suit, int highest) {
  Pile cards;
  for (int value = 1; value <= highest; ++value) {
    cards.push_back(CardNameOf(suit, value));
  }
  return cards;
}

// Clubs and spades are up, diamonds to the jack. The ace of hearts lies face down under the king
// of diamonds, with the queen of diamonds under it; column 1 is empty, and the other columns hold
// one heart each, which can go nowhere before their ace. The king of hearts is the stock's first
// card. The king of diamonds into the empty column uncovers the ace and wins; the king of hearts
// there instead leaves the king of diamonds no way off the ace, and every other card stuck: that
// move loses the game.
TableLayout KingsForOneEmptyColumn(bool kingOfHeartsInTheColumn) {
  TableLayout layout;
  layout.columns = {Pile{"DQ", "HA", "DK"}, Pile{}, Pile{"H8"}, Pile{"H9"}, Pile{"H10"}, Pile{"HJ"}, Pile{"HQ"}};
  layout.faceDown = {2, 0, 0, 0, 0, 0, 0};
  layout.foundations = {SuitFromAce("C", 13), SuitFromAce("S", 13), SuitFromAce("D", 11), Pile{}};
  layout.stock = {"H2", "H3", "H4", "H5", "H6", "H7"};
  if (kingOfHeartsInTheColumn) {
    layout.columns[1] = {"HK"};
  } else {
    layout.stock.insert(layout.stock.begin(), "HK");
  }
  return layout;
}

const LossReport& AnalyseFromTheMenu(TableGame& game) {
  EXPECT_TRUE(game.Press("menu"));
  EXPECT_TRUE(game.Press("loss"));
  const auto& analysis = *game.scene().FindComponent<LossAnalysis>();
  game.RunFramesUntil([&analysis] { return analysis.report()->verdict != LossVerdict::Searching; });
  game.RunFrames(1);
  return *analysis.report();
}

TEST(LossAnalysis, TheMoveThatLostTheGameIsFoundAndTheControlUndoesBackToJustBeforeIt) {
  TableGame game;
  game.LayOutTable(KingsForOneEmptyColumn(false));
  ASSERT_TRUE(game.RunScript("tap-object StockButton\nwait 0.3\n"
                             "tap-card HK\ntap-object Column1\nwait 0.3\n"
                             "tap-object StockButton\nwait 0.3\ntap-object StockButton\nwait 0.3"));
  ASSERT_EQ(game.Column(1), Pile{"HK"});
  const LossReport& report = AnalyseFromTheMenu(game);
  EXPECT_EQ(report.verdict, LossVerdict::LosingMove);
  EXPECT_EQ(report.moveNumber, 2U);
  EXPECT_EQ(LossMessage(report), "Move 2, the king of hearts to an empty column: after it the game could not be won.");
  EXPECT_EQ(game.TextOf("lossMessage"), LossMessage(report));
  EXPECT_TRUE(game.IsShown("lossUndoButton"));
  EXPECT_EQ(game.Dump()["loss"]["moveNumber"], 2);

  ASSERT_TRUE(game.Press("undo-to-loss"));
  game.Settle();
  EXPECT_TRUE(game.Column(1).empty());
  EXPECT_EQ(game.table().tripsOnDisplay, Pile{"HK"}) << "back to just after the draw that brought the king up";
  EXPECT_EQ(game.handler().moves.size(), 1U);
  EXPECT_FALSE(game.IsShown("lossPanel"));
  EXPECT_FALSE(game.IsShown("menuPanel"));
}

// Asked whether to give the game up, the player is told where it went wrong and may undo back
// to before that move instead, which keeps the game and deals nothing.
TEST(LossAnalysis, TheQuestionBeforeANewGameTellsTheLosingMoveAndCanUndoBackToIt) {
  TableGame game;
  game.LayOutTable(KingsForOneEmptyColumn(false));
  ASSERT_TRUE(game.RunScript("tap-object StockButton\nwait 0.3\ntap-card HK\ntap-object Column1\nwait 0.3"));
  ASSERT_TRUE(game.Press("menu"));
  ASSERT_TRUE(game.Press("restart"));
  ASSERT_TRUE(game.IsShown("abandonPanel"));
  const auto& analysis = *game.scene().FindComponent<LossAnalysis>();
  game.RunFramesUntil([&analysis] { return analysis.report()->verdict != LossVerdict::Searching; });
  game.RunFrames(1);
  EXPECT_EQ(game.TextOf("abandonLossMessage"),
            "Move 2, the king of hearts to an empty column: after it the game could not be won.");
  EXPECT_TRUE(game.IsShown("abandonUndoButton"));

  ASSERT_TRUE(game.Press("abandon-undo-to-loss"));
  game.Settle();
  EXPECT_FALSE(game.IsShown("abandonPanel"));
  EXPECT_TRUE(game.Column(1).empty());
  EXPECT_EQ(game.table().tripsOnDisplay, Pile{"HK"}) << "the same game, back to just before the losing move";
}

TEST(LossAnalysis, AGameThatCanStillBeWonAndADealThatNeverCouldAreCalledSo) {
  struct Case {
    const char* name;
    bool kingOfHeartsInTheColumn;
    LossVerdict verdict;
    const char* message;
  };
  const std::vector<Case> cases{
      {"still winnable", false, LossVerdict::StillWinnable, "No move has lost this game: it can still be won."},
      {"never winnable", true, LossVerdict::NeverWinnable,
       "This deal was never winnable: no play could have won it."},
  };
  for (const Case& designed : cases) {
    SCOPED_TRACE(designed.name);
    TableGame game;
    game.LayOutTable(KingsForOneEmptyColumn(designed.kingOfHeartsInTheColumn));
    ASSERT_TRUE(game.RunScript("tap-object StockButton\nwait 0.3"));
    const LossReport& report = AnalyseFromTheMenu(game);
    EXPECT_EQ(report.verdict, designed.verdict);
    EXPECT_EQ(game.TextOf("lossMessage"), designed.message);
    EXPECT_FALSE(game.IsShown("lossUndoButton"));
    EXPECT_FALSE(game.Press("undo-to-loss"));
  }
}

// A search started on one history does not undo another: after a further move the control has
// nothing to undo.
TEST(LossAnalysis, TheUndoControlDoesNothingOnceTheGameHasMovedOn) {
  TableGame game;
  game.LayOutTable(KingsForOneEmptyColumn(false));
  ASSERT_TRUE(game.RunScript("tap-object StockButton\nwait 0.3\ntap-card HK\ntap-object Column1\nwait 0.3"));
  ASSERT_EQ(AnalyseFromTheMenu(game).verdict, LossVerdict::LosingMove);
  auto& analysis = *game.scene().FindComponent<LossAnalysis>();
  game.handler().moves.push_back(game.handler().moves.back());
  EXPECT_FALSE(analysis.UndoToBeforeLosingMove());
  EXPECT_EQ(game.Column(1), Pile{"HK"});
}

TEST(LossAnalysis, AMouseGameWhichKeepsNoHistoryOffersNoSearch) {
  TableGame game({.input = InputHandler::Mouse});
  game.FinishDeal();
  ASSERT_TRUE(game.Press("menu"));
  EXPECT_FALSE(game.IsShown("lossButton"));
  EXPECT_FALSE(game.Press("loss"));
}

// The search over positions, each known to be won (W), lost (L) or not decided (?, a position
// that could not be read). The table's own position is the last.
TEST(LossSearch, FindsTheFirstLostPositionAndNeverTakesAnUndecidedAnswerForAVerdict) {
  TableGame layout;
  layout.LayOutTable(KingsForOneEmptyColumn(false));
  const solver::Position won = PositionOfSnapshot(CaptureTable(layout.table()), 1).value();
  solver::Position lost = won;
  lost.columns[1].cards.push_back(lost.stock[0]);
  lost.stock.EraseAt(0);
  struct Case {
    std::string positions;
    LossVerdict verdict;
    std::size_t firstLost = 0;
    // Halving: the table, the deal, and one position for each halving of the range.
    std::size_t mostSolved = 0;
  };
  const std::vector<Case> cases{
      {"WWLL", LossVerdict::LosingMove, 2},
      {"WL", LossVerdict::LosingMove, 1},
      {"WWWWWWWL", LossVerdict::LosingMove, 7},
      {std::string(40, 'W') + std::string(24, 'L'), LossVerdict::LosingMove, 40, 2 + 6},
      {"WLLLLLLL", LossVerdict::LosingMove, 1},
      {"W?WL", LossVerdict::LosingMove, 3},
      {"WL?L", LossVerdict::LosingMove, 1},
      {"W?L", LossVerdict::Undecided},
      {"W??L", LossVerdict::Undecided},
      {"?L", LossVerdict::Undecided},
      {"WW?", LossVerdict::Undecided},
      {"LL", LossVerdict::NeverWinnable},
      {"L", LossVerdict::NeverWinnable},
      {"?WL", LossVerdict::Undecided},
      {"WLW", LossVerdict::StillWinnable},
      {"W", LossVerdict::StillWinnable},
  };
  for (const Case& search : cases) {
    SCOPED_TRACE(search.positions);
    std::vector<std::optional<solver::Position>> positions;
    for (const char known : search.positions) {
      positions.push_back(known == 'W' ? std::optional(won) : known == 'L' ? std::optional(lost) : std::nullopt);
    }
    LossSearch loss(positions);
    const std::atomic<bool> cancelled = false;
    while (loss.Step(cancelled)) {
    }
    EXPECT_EQ(loss.verdict(), search.verdict);
    if (search.verdict == LossVerdict::LosingMove) {
      EXPECT_EQ(loss.firstLostPosition(), search.firstLost);
    }
    if (search.mostSolved != 0) {
      EXPECT_LE(loss.positionsSolved(), search.mostSolved);
    }
  }
}

}  // namespace
}  // namespace klondike
