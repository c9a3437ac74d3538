#include <gtest/gtest.h>

#include "cards/Selectable.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableInvariants.h"

namespace klondike {
namespace {

// Column 1 ends with the king of hearts, dealt on the third frame; columns 2 to 6 come later.
Pile KingInColumnOne() { return DeckDealing({{{}, {"C9", "HK"}, {}, {}, {}, {}, {}}}); }

// Regression: while the deal ran, a column not yet laid out looked empty, so a king went there
// and the deal then laid the king out a second time and left the column's last card face down.
TEST(DealTimePlay, AKingDoesNotGoToAColumnThatIsStillBeingDealt) {
  TableGame game({.deck = KingInColumnOne()});
  game.RunFrames(4);
  ASSERT_NE(game.CardObject("HK"), nullptr);
  ASSERT_TRUE(game.RunScript("tap-card HK\ntap-card HK"));
  ASSERT_EQ(game.Column(1), (Pile{"C9", "HK"}));
  ASSERT_TRUE(game.RunScript("tap-card HK\ntap-object Column6"));
  game.FinishDeal();
  EXPECT_EQ(game.Column(1), (Pile{"C9", "HK"}));
  EXPECT_TRUE(EveryTableCardHasOneObject(game));
  EXPECT_TRUE(EveryCardIsInOnePlace(game));
  EXPECT_TRUE(game.Record(game.Column(6).back()).faceUp);
}

// Regression: an undo during the deal laid every card out, and the deal went on laying out the
// rest a second time.
TEST(DealTimePlay, AnUndoDuringTheDealLeavesOneObjectPerCard) {
  TableGame game({.deck = KingInColumnOne()});
  game.RunFrames(3);
  ASSERT_TRUE(game.TapStock());
  game.RunFrames(2);
  ASSERT_TRUE(game.Press("undo"));
  game.FinishDeal();
  EXPECT_TRUE(EveryTableCardHasOneObject(game));
  EXPECT_TRUE(EveryCardIsInOnePlace(game));
  for (int column = 0; column < 7; ++column) {
    EXPECT_TRUE(game.Record(game.Column(column).back()).faceUp) << column;
  }
}

}  // namespace
}  // namespace klondike
