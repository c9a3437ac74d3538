/*
 * Checks how taps on a simulated table become selections, flips, moves and draws. Each test deals
 * a chosen deck, finishes the deal, taps cards or objects by name and then compares the selection,
 * the piles, the log or the handler's own counters. Double taps depend on the handler's click
 * count and timer, which advance with simulated frames, so the number of frames between two taps
 * decides the outcome.
 */
#include <gtest/gtest.h>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "shell/UIButtons.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

// Column 0 is the club ace alone, column 1 ends with the club two on a face-down card.
Pile AcesDeck() { return DeckDealing({{{"CA"}, {"C2"}, {}, {}, {}, {}, {}}}); }

// Looks the card up in a dump of the whole game state. A missing name gives a text that no tint
// equals, so the comparison fails and prints which card was absent.
std::string TintOf(const TableGame& game, const std::string& name) {
  const nlohmann::json state = game.Dump();
  for (const auto& card : state["cards"]) {
    if (card["name"] == name) {
      return card["tint"];
    }
  }
  return "no card " + name;
}

TEST(TouchDispatch, TapSelectsAFaceUpCardAndATapOnTheTableClearsIt) {
  TableGame game({.deck = AcesDeck()});
  game.FinishDeal();
  ASSERT_TRUE(game.TapCard("C2"));
  EXPECT_EQ(game.SelectionName(), "C2");
  // The tint is read one frame after the tap, both here and after the selection is cleared.
  game.RunFrames(1);
  EXPECT_EQ(TintOf(game, "C2"), "cyan");

  ASSERT_TRUE(game.TapObject("Table"));
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  game.RunFrames(1);
  EXPECT_EQ(TintOf(game, "C2"), "white");
  EXPECT_EQ(game.CountLogLines("Clicked on CardC2"), 1);
  EXPECT_EQ(game.CountLogLines("Clicked on table"), 1);
}

TEST(TouchDispatch, OnlyAColumnsLastFaceDownCardTurnsOverAndTakesNoSnapshot) {
  // Column 3: two face-down cards, H4 and D4, under the heart eight; column 2 ends with S9.
  TableGame game({.deck = DeckDealing({{{}, {}, {"S9"}, {"H4", "D4", "H8"}, {}, {}, {}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.TapCard("S9"));
  // H4 is face down with D4 and H8 after it, so the tap neither turns it nor disturbs the selected
  // S9.
  ASSERT_TRUE(game.TapCard("H4"));
  EXPECT_FALSE(game.Record("H4").faceUp);
  EXPECT_EQ(game.SelectionName(), "S9");

  ASSERT_TRUE(game.TapCard("H8"));
  // The red eight goes onto the black nine, which records the one snapshot and leaves D4 last in
  // its column. Turning D4 over must then leave the count at one.
  ASSERT_TRUE(game.TapCard("S9"));
  game.Settle();
  ASSERT_EQ(game.handler().moves.size(), 1U);
  ASSERT_TRUE(game.TapCard("D4"));
  EXPECT_TRUE(game.Record("D4").faceUp);
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  EXPECT_EQ(game.handler().moves.size(), 1U);
}

struct TapGap {
  int frames;
  bool isDoubleTap;
};

class SecondTapOnTheSelectedCard : public ::testing::TestWithParam<TapGap> {};

TEST_P(SecondTapOnTheSelectedCard, MovesItOnlyWithinTheDoubleTapWindow) {
  TableGame game({.deck = AcesDeck()});
  game.FinishDeal();
  ASSERT_TRUE(game.TapCard("CA"));
  // The second tap brings a frame of its own, hence one less here: for 15 frames, 14 run now and
  // the tap adds the last, which makes 15/60 = 0.25 s.
  game.RunFrames(GetParam().frames - 1);
  ASSERT_TRUE(game.TapCard("CA"));
  if (GetParam().isDoubleTap) {
    EXPECT_EQ(game.Foundation(0), Pile{"CA"});
    EXPECT_EQ(game.SelectionName(), std::nullopt);
  } else {
    EXPECT_EQ(game.Column(0), Pile{"CA"});
    EXPECT_EQ(game.SelectionName(), "CA");
  }
}

// Frames of 1/60 s between the two taps: the timer sums the frames after the first tap up to
// and including the frame of the second.
INSTANTIATE_TEST_SUITE_P(FramesApart, SecondTapOnTheSelectedCard,
                         ::testing::Values(TapGap{1, true}, TapGap{15, true}, TapGap{21, false}, TapGap{40, false}));

TEST(TouchDispatch, ASecondTapExactlyAtTheWindowIsNoDoubleTapAndKeepsTheCount) {
  TableGame game({.deck = AcesDeck(), .frameLength = 0.1});
  game.FinishDeal();
  ASSERT_TRUE(game.TapCard("CA"));
  game.RunFrames(2);
  ASSERT_TRUE(game.TapCard("CA"));
  // Two frames and the tap's own make 3 * 0.1 s. The case tests the boundary only if the timer
  // equals the window exactly, so a mismatch ends the test here.
  ASSERT_EQ(game.handler().timer, game.handler().doubleClickTime);
  EXPECT_EQ(game.Column(0), Pile{"CA"});
  EXPECT_EQ(game.handler().clickCount, 2.0F);

  // The count was not reset, so the next tap is the third and the one after it a double tap.
  ASSERT_TRUE(game.TapCard("CA"));
  ASSERT_TRUE(game.TapCard("CA"));
  EXPECT_EQ(game.Foundation(0), Pile{"CA"});
}

TEST(TouchDispatch, AfterADoubleTapTheThirdQuickTapIsPlainAndTheFourthDoubleAgain) {
  TableGame game({.deck = AcesDeck()});
  game.FinishDeal();
  // The first two taps send the ace to the foundation. The third follows at once but starts a new
  // pair on C2, which the fourth completes.
  ASSERT_TRUE(game.RunScript("tap-card CA\ntap-card CA\ntap-card C2"));
  EXPECT_EQ(game.Foundation(0), Pile{"CA"});
  EXPECT_EQ(game.SelectionName(), "C2");
  ASSERT_TRUE(game.TapCard("C2"));
  EXPECT_EQ(game.Foundation(0), (Pile{"CA", "C2"}));
}

TEST(TouchDispatch, NoTapIsCountedWhileTheMenuIsOpen) {
  TableGame game({.deck = AcesDeck()});
  game.FinishDeal();
  // The flag is static and not part of `game`, so it stays set until it is cleared below. TapCard
  // still returns true for a tap the open menu swallows.
  UIButtons::UItoggled = true;
  ASSERT_TRUE(game.TapCard("CA"));
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  EXPECT_EQ(game.handler().clickCount, 0.0F);
  EXPECT_EQ(game.CountLogLines("Clicked on CardCA"), 0);

  UIButtons::UItoggled = false;
  ASSERT_TRUE(game.TapCard("CA"));
  EXPECT_EQ(game.SelectionName(), "CA");
}

TEST(TouchDispatch, AStockTapClearsTheSelectionRecordsASnapshotAndDraws) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {}, {}, {}, {}, {}, {}}}, {"H9"})});
  game.FinishDeal();
  ASSERT_TRUE(game.TapCard("CA"));
  ASSERT_TRUE(game.TapStock());
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  // Unlike turning over a column's card, a draw adds a snapshot.
  EXPECT_EQ(game.handler().moves.size(), 1U);
  EXPECT_EQ(game.table().tripsOnDisplay, Pile{"H9"});
  EXPECT_EQ(game.engine().playedClips().entries().back(), "card1");
  EXPECT_EQ(game.LogSince(game.LogSize() - 1), std::vector<std::string>{"Clicked on Deck"});
}

TEST(TouchDispatch, OnlyTheWasteTopCardCanBeTakenAndATapOnItSelectsIt) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {}, {}, {}, {}, {}, {}}}, {"H3", "S4", "D5"}), .drawMode = 3});
  game.FinishDeal();
  ASSERT_TRUE(game.TapStock());
  game.Settle();
  ASSERT_TRUE(game.TapCard("CA"));
  // H3 was drawn first and lies under S4 and D5. The log names the top card as the blocker, and
  // the earlier selection survives.
  ASSERT_TRUE(game.TapCard("H3"));
  EXPECT_EQ(game.CountLogLines("H3is blocked by D5"), 1);
  EXPECT_EQ(game.SelectionName(), "CA");

  // The selection passes from CA to D5, and both piles stay as they were.
  ASSERT_TRUE(game.TapCard("D5"));
  EXPECT_EQ(game.SelectionName(), "D5");
  EXPECT_EQ(game.Column(0), Pile{"CA"});
  EXPECT_EQ(game.table().tripsOnDisplay, (Pile{"H3", "S4", "D5"}));
}

}  // namespace
}  // namespace klondike
