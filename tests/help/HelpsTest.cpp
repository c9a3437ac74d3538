/*
 * Plays the hint and reveal helps on small hand-laid tables and reads back piles, card records,
 * log lines and sounds. A test starts from StuckTable, where the columns offer no move, and
 * replaces just the columns that create its situation, so the outcome can be traced by hand.
 * EarnHelp presses the control and finishes the advert, and the help acts at that finish; Settle
 * then lets moving cards come to rest. Pressing undo afterwards shows whether the help stored a
 * snapshot in the handler's moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableInvariants.h"

namespace klondike {
namespace {

constexpr auto kReady = platform::AdvertAvailability::Ready;

constexpr float kTolerance = 1e-4F;

// Cards that fit neither one another nor an empty foundation.
constexpr std::array<const char*, 7> kStuckCards{"C5", "S5", "D5", "H5", "C9", "S9", "D9"};

// A table where no column card can move, each column holding one card, the stock these cards.
TableLayout StuckTable(const Pile& stock = {"H9", "C7"}) {
  TableLayout layout;
  // The index ties cards to columns: C5 lies in column 0, H5 in column 3, D9 in column 6. Tests
  // count on this for the columns they do not replace.
  for (std::size_t column = 0; column < kStuckCards.size(); ++column) {
    layout.columns[column] = {kStuckCards[column]};
  }
  layout.stock = stock;
  return layout;
}

// The table's piles and card objects as the dump shows them, without the selection's tint.
nlohmann::json CardsAndPiles(const TableGame& game) {
  nlohmann::json state = game.Dump();
  for (nlohmann::json& card : state["cards"]) {
    // Selecting a card tints it, so a comparison across a selection would differ here though no
    // card had moved.
    card.erase("tint");
  }
  return state;
}

// The card objects on the table each lie in a pile.
::testing::AssertionResult EveryCardObjectLiesInAPile(const TableGame& game) {
  // Looks in the cards on display, the columns and the foundations. The stock and discardPile are
  // not searched, so a card object named only there fails too.
  for (const std::string& name : game.CardObjectNames()) {
    bool found = std::find(game.table().tripsOnDisplay.begin(), game.table().tripsOnDisplay.end(), name) !=
                 game.table().tripsOnDisplay.end();
    for (int pile = 0; pile < 7; ++pile) {
      const Pile& column = game.Column(pile);
      found = found || std::find(column.begin(), column.end(), name) != column.end();
      // There are four foundations to seven columns, so the shared index may reach Foundation only
      // up to 3.
      if (pile < 4) {
        const Pile& foundation = game.Foundation(pile);
        found = found || std::find(foundation.begin(), foundation.end(), name) != foundation.end();
      }
    }
    if (!found) {
      return ::testing::AssertionFailure() << name << " lies in no pile";
    }
  }
  return ::testing::AssertionSuccess();
}

// Chooses a help with its control and watches the rewarded video to the end, as a player does.
::testing::AssertionResult EarnHelp(TableGame& game, std::string_view control) {
  // A failed script comes back as the failure. Nothing is settled here, so a caller that reads
  // piles or positions after a move calls Settle itself.
  return game.RunScript("press " + std::string(control) + "\nwait 5.1\npress ad-finish");
}

TEST(Hint, AColumnZeroHeadThatFitsAFoundationGoesThereAndNothingElseMoves) {
  TableGame game({.adverts = kReady});
  TableLayout layout = StuckTable();
  // C2 fits on CA and lies on the face-down H3. H6 also makes S5 onto column 2 possible, so
  // finding S5 still in column 1 shows that the hint stopped after one move.
  layout.columns[0] = {"H3", "C2"};
  layout.faceDown[0] = 1;
  layout.columns[2] = {"H6"};
  layout.foundations[0] = {"CA"};
  game.LayOutTable(layout);
  ASSERT_TRUE(EarnHelp(game, "hint"));
  game.Settle();

  EXPECT_EQ(game.Foundation(0), (Pile{"CA", "C2"}));
  EXPECT_EQ(game.Column(0), Pile{"H3"});
  EXPECT_FALSE(game.Record("H3").faceUp) << "the card the move uncovers is left for the player to turn";
  EXPECT_EQ(game.Column(1), Pile{"S5"});
  EXPECT_EQ(game.handler().moves.size(), 1U);
  EXPECT_EQ(game.handler().prevHint, game.handler().gameObject().id());

  ASSERT_TRUE(game.Press("undo"));
  game.Settle();
  EXPECT_EQ(game.Column(0), (Pile{"H3", "C2"}));
  EXPECT_EQ(game.Foundation(0), Pile{"CA"});
  EXPECT_TRUE(game.Record("C2").faceUp);
}

TEST(Hint, TurnsAFaceDownLastCardWithoutASnapshot) {
  TableGame game({.adverts = kReady});
  TableLayout layout = StuckTable();
  layout.faceDown[3] = 1;
  game.LayOutTable(layout);
  ASSERT_TRUE(EarnHelp(game, "hint"));

  EXPECT_TRUE(game.Record("H5").faceUp);
  EXPECT_TRUE(game.table().tripsOnDisplay.empty()) << "the hint ends with the turn";
  EXPECT_TRUE(game.handler().moves.empty());
  ASSERT_TRUE(game.Press("undo"));
  game.Settle();
  EXPECT_TRUE(game.Record("H5").faceUp) << "no snapshot was taken that an undo could restore";
}

TEST(Hint, WithNoMoveAndAnEmptyDiscardPileDrawsWithoutASnapshotASoundOrALogLine) {
  TableGame game({.adverts = kReady});
  game.LayOutTable(StuckTable());
  // EarnHelp's steps are split here so that the marks fall just before ad-finish and leave out
  // whatever pressing the control logs or plays.
  ASSERT_TRUE(game.RunScript("press hint\nwait 5.1"));
  const std::size_t logMark = game.LogSize();
  const std::size_t soundMark = game.engine().playedClips().added();
  ASSERT_TRUE(game.Press("ad-finish"));
  game.Settle();

  EXPECT_EQ(game.table().tripsOnDisplay, Pile{"H9"});
  EXPECT_TRUE(game.handler().moves.empty());
  EXPECT_EQ(game.LogSince(logMark), std::vector<std::string>{"VideoCompleted"});
  EXPECT_TRUE(game.engine().playedClips().Since(soundMark).empty());
  EXPECT_EQ(game.SelectionName(), std::nullopt);
}

TEST(Hint, InDrawThreeSkipsTheDiscardPileWhoseCardsHaveLeftTheTable) {
  TableGame game({.drawMode = 3, .adverts = kReady});
  game.LayOutTable(StuckTable({"H9", "C7", "H7", "C8", "H8", "S7", "S8"}));
  // Two draws leave C8, H8 and S7 on display and the first three cards in discardPile, without
  // card objects. S7 fits no column and covers C8 and H8, which would fit the nines, so the hint
  // must draw the last card, S8.
  ASSERT_TRUE(game.TapStock());
  game.Settle();
  ASSERT_TRUE(game.TapStock());
  game.Settle();
  ASSERT_EQ(game.table().discardPile, (Pile{"H9", "C7", "H7"}));
  ASSERT_EQ(game.CardObject("H7"), nullptr);
  ASSERT_TRUE(EarnHelp(game, "hint"));
  game.Settle();

  EXPECT_EQ(game.table().tripsOnDisplay, Pile{"S8"});
  EXPECT_EQ(game.table().discardPile, (Pile{"H9", "C7", "H7", "C8", "H8", "S7"}));
}

// The top card of the waste in draw one is tried after the columns.
TEST(Hint, TriesTheLastDrawnCardAfterTheColumns) {
  TableGame game({.adverts = kReady});
  TableLayout layout = StuckTable({"D4"});
  // S5 in column 0 is the only card that can take D4, because C7 replaces the S5 of column 1. No
  // column card fits another, which leaves the drawn D4 as the one move.
  layout.columns[0] = {"S5"};
  layout.columns[1] = {"C7"};
  game.LayOutTable(layout);
  ASSERT_TRUE(game.TapStock());
  game.Settle();
  ASSERT_TRUE(EarnHelp(game, "hint"));
  game.Settle();
  EXPECT_EQ(game.Column(0), (Pile{"S5", "D4"}));
  EXPECT_TRUE(game.table().tripsOnDisplay.empty());
}

TEST(Reveal, AnAceUnderOtherCardsGoesFaceUpToTheLowestEmptyFoundationAndTheCardsOnItMoveUp) {
  TableGame game({.adverts = kReady});
  TableLayout layout = StuckTable();
  // HA lies in column 2 under the face-down C6 and the face-up S8. CA already holds foundation 0,
  // so the ace must go to foundation 1, while the face-down HJ and D4 must stay unturned.
  layout.columns[0] = {"HJ"};
  layout.faceDown[0] = 1;
  layout.columns[1] = {"D4", "S5"};
  layout.faceDown[1] = 1;
  layout.columns[2] = {"D7", "HA", "C6", "S8"};
  layout.faceDown[2] = 3;
  layout.foundations[0] = {"CA"};
  game.LayOutTable(layout);
  const platform::Vector3 c6Before = game.PositionOf("C6");
  const platform::Vector3 s8Before = game.PositionOf("S8");
  const std::size_t mark = game.LogSize();
  ASSERT_TRUE(EarnHelp(game, "reveal"));
  game.Settle();

  EXPECT_EQ(game.Foundation(1), Pile{"HA"});
  EXPECT_TRUE(game.Record("HA").faceUp);
  EXPECT_EQ(game.Column(2), (Pile{"D7", "C6", "S8"}));
  for (const auto& [name, before] : {std::pair{"C6", c6Before}, std::pair{"S8", s8Before}}) {
    const platform::Vector3 after = game.PositionOf(name);
    EXPECT_NEAR(after.x, before.x, kTolerance) << name;
    EXPECT_NEAR(after.y, before.y + 0.33F, kTolerance) << name;
    EXPECT_NEAR(after.z, before.z - 0.02F, kTolerance) << name;
  }
  EXPECT_FALSE(game.Record("HJ").faceUp);
  EXPECT_FALSE(game.Record("D4").faceUp);
  EXPECT_TRUE(game.handler().hint) << "an ace leaves the flag set";
  EXPECT_EQ(game.handler().moves.size(), 1U);
  const std::vector<std::string> lines = game.LogSince(mark);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "HA"), lines.end());
  EXPECT_TRUE(EveryCardObjectLiesInAPile(game));

  ASSERT_TRUE(game.Press("undo"));
  game.Settle();
  EXPECT_EQ(game.Column(2), (Pile{"D7", "HA", "C6", "S8"}));
  EXPECT_FALSE(game.Record("HA").faceUp);
  EXPECT_TRUE(game.Foundation(1).empty());
}

TEST(Reveal, PassesOverACardItsFoundationCannotTakeYetAndRevealsALaterOne) {
  TableGame game({.adverts = kReady});
  TableLayout layout = StuckTable();
  // The search meets C3 first, but foundation 0 shows CA and needs C2, so C2 goes up from column 3
  // instead. C3 would fit after that, yet it stays: one reveal moves one card.
  layout.columns[0] = {"C3", "HJ"};
  layout.faceDown[0] = 1;
  layout.columns[3] = {"C2", "D8"};
  layout.faceDown[3] = 1;
  layout.foundations[0] = {"CA"};
  game.LayOutTable(layout);
  ASSERT_TRUE(EarnHelp(game, "reveal"));
  game.Settle();

  EXPECT_EQ(game.Foundation(0), (Pile{"CA", "C2"}));
  EXPECT_EQ(game.Column(0), (Pile{"C3", "HJ"}));
  EXPECT_FALSE(game.Record("C3").faceUp);
  EXPECT_EQ(game.Column(3), Pile{"D8"});
  EXPECT_TRUE(game.handler().hint) << "set again after the move, though the move cleared it";
}

TEST(Reveal, WithNoFitLeavesTheTableAsItWasAndNothingSelected) {
  TableGame game({.adverts = kReady});
  TableLayout layout = StuckTable();
  layout.columns[0] = {"C3", "HJ"};
  layout.faceDown[0] = 1;
  game.LayOutTable(layout);
  // Taken before the tap on S5, so the comparison spans both the selection and the reveal. C3 is
  // the only face-down column card, and with no foundation begun it fits nowhere.
  const nlohmann::json before = CardsAndPiles(game);
  ASSERT_TRUE(game.TapCard("S5"));
  ASSERT_TRUE(EarnHelp(game, "reveal"));
  game.Settle();
  const nlohmann::json after = CardsAndPiles(game);

  for (const char* key : {"cards", "bottoms", "tops", "deck", "tripsOnDisplay", "discardPile", "history"}) {
    EXPECT_EQ(after[key], before[key]) << key;
  }
  EXPECT_EQ(game.SelectionName(), std::nullopt);
}

// Before, with the hint flag set after a reveal, the foundation search took a face-up card with
// cards on it: the card went onto its foundation carrying them, and they lay there in no pile.
struct CarriedRunCase {
  std::string description;
  std::string play;
  Pile columnAfter;
};


class FlagSetAfterAReveal : public ::testing::TestWithParam<CarriedRunCase> {};

TEST_P(FlagSetAfterAReveal, NeverSendsAFaceUpCardWithCardsOnItToAFoundation) {
  TableGame game({.adverts = kReady});
  TableLayout layout = StuckTable();
  // C2 fits on CA by suit and rank but carries DA, so it must not go up. HA, face down under SJ,
  // gives the reveal its card and so gets the hint flag set.
  layout.columns[0] = {"C2", "DA"};
  layout.columns[6] = {"HA", "SJ"};
  layout.faceDown[6] = 1;
  layout.foundations[0] = {"CA"};
  game.LayOutTable(layout);
  ASSERT_TRUE(EarnHelp(game, "reveal"));
  game.Settle();
  ASSERT_EQ(game.Foundation(1), Pile{"HA"});
  ASSERT_TRUE(game.handler().hint);

  ASSERT_TRUE(game.RunScript(GetParam().play));
  game.Settle();
  EXPECT_EQ(game.Foundation(0), Pile{"CA"});
  EXPECT_EQ(game.Column(0), GetParam().columnAfter);
  EXPECT_TRUE(EveryCardObjectLiesInAPile(game));
  EXPECT_TRUE(EveryCardLiesWhereItsPileLaysIt(game));
}

// The double tap must leave C2 and DA in place. The hint may still move DA by itself, which leaves
// C2 alone in column 0.
INSTANTIATE_TEST_SUITE_P(
    Plays, FlagSetAfterAReveal,
    ::testing::Values(CarriedRunCase{"DoubleTapOnTheHeadOfTheRun", "wait 0.4\ntap-card C2\ntap-card C2", {"C2", "DA"}},
                      CarriedRunCase{"HintThatTriesTheHeadFirst", "press hint\nwait 5.1\npress ad-finish", {"C2"}}),
    [](const auto& info) { return info.param.description; });

}  // namespace
}  // namespace klondike
