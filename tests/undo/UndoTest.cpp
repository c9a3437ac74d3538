/*
 * Plays games on a whole table and checks that undo brings back the piles and card objects of the
 * last snapshot. A test deals a known deck, makes its moves by taps, presses undo and compares the
 * result with what was seen before or with positions worked out by hand. The history is
 * game.handler().moves, whose last entry the next undo takes. Two tests call CaptureTable
 * themselves, one to give undo an altered snapshot and one to show that a snapshot shares no lists
 * with the table.
 */
#include <gtest/gtest.h>

#include <map>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/HitTest.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableInvariants.h"
#include "undo/TableSnapshot.h"

namespace klondike {
namespace {

// Positions are sums of float steps, so they need a margin; this one is far below the 0.03 between
// neighbouring depths, so a card one step out still fails.
constexpr float kTolerance = 1e-4F;

// Column 2 takes a run S9, H8, C7 from columns 3 and 4, and then goes onto D10 in column 5.
Pile RunDeck() { return DeckDealing({{{"CA"}, {}, {"S9"}, {"H8"}, {"C7"}, {"D10"}, {}}}); }

// Holds values and the parent's name, not objects, because undo destroys the card objects and
// creates new ones.
struct CardView {
  bool faceUp;
  platform::Vector3 position;
  std::string parent;
};

// Reads the scene's objects rather than the table's piles. The name as key matches a rebuilt card
// with the destroyed one it replaces.
std::map<std::string, CardView> CardsOnTable(const TableGame& game) {
  std::map<std::string, CardView> cards;
  for (const platform::GameObject* card : game.engine().scene().FindAllWithTag("Card")) {
    cards[card->name()] = {card->RequireComponent<Selectable>().faceUp, card->position(), card->parent()->name()};
  }
  return cards;
}

// Equal sizes and the presence of each expected name together mean that both maps hold the same
// cards. A failing ASSERT leaves only this helper, and the calling test goes on.
void ExpectSameCards(const std::map<std::string, CardView>& actual, const std::map<std::string, CardView>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [name, view] : expected) {
    ASSERT_TRUE(actual.contains(name)) << name;
    const CardView& seen = actual.at(name);
    EXPECT_EQ(seen.faceUp, view.faceUp) << name;
    EXPECT_EQ(seen.parent, view.parent) << name;
    EXPECT_NEAR(seen.position.x, view.position.x, kTolerance) << name;
    EXPECT_NEAR(seen.position.y, view.position.y, kTolerance) << name;
    EXPECT_NEAR(seen.position.z, view.position.z, kTolerance) << name;
  }
}

TEST(Undo, WalksTheHistoryBackOneSnapshotAtATimeToTheDealtTable) {
  TableGame game({.deck = RunDeck()});
  game.FinishDeal();
  const std::map<std::string, CardView> dealt = CardsOnTable(game);
  const nlohmann::json dealtState = game.Dump();

  ASSERT_TRUE(game.TapStock());
  ASSERT_TRUE(game.RunScript("wait 0.4\ntap-card H8\ntap-card S9\nwait 0.4"));
  ASSERT_TRUE(game.TapCard(game.Column(3).back()));
  ASSERT_TRUE(game.RunScript("tap-card C7\ntap-card H8\nwait 0.4"));
  ASSERT_TRUE(game.DoubleTapCard("CA"));
  ASSERT_TRUE(game.RunScript("wait 0.4\ntap-card S9\ntap-card D10\nwait 0.4"));
  ASSERT_TRUE(game.TapStock());
  game.Settle();
  // Two draws, three moves between columns and the ace's move make six, so the tap on column 3's
  // last card adds no snapshot.
  ASSERT_EQ(game.handler().moves.size(), 6U);

  // Six undos leave 5, 4, 3, 2, 1 and 0 snapshots. The end is tested inside the body because left
  // is unsigned and would wrap round to a huge number below 0.
  for (std::size_t left = 5;; --left) {
    ASSERT_TRUE(game.Press("undo"));
    EXPECT_EQ(game.handler().moves.size(), left);
    EXPECT_EQ(game.SelectionName(), std::nullopt);
    if (left == 0) {
      break;
    }
  }
  game.RunFrames(1);
  ExpectSameCards(CardsOnTable(game), dealt);
  const nlohmann::json state = game.Dump();
  for (const char* key : {"bottoms", "tops", "deck", "tripsOnDisplay", "discardPile", "deckLocation", "topAnchors"}) {
    EXPECT_EQ(state[key], dealtState[key]) << key;
  }
  // The sixth undo still had a snapshot to take, so the message must wait for the seventh, which
  // finds the history empty.
  EXPECT_FALSE(game.IsShown("playACard"));

  ASSERT_TRUE(game.Press("undo"));
  EXPECT_TRUE(game.IsShown("playACard"));
  const auto& clips = game.engine().playedClips().entries();
  // Undo plays its sound before it looks at the history, so the seventh press counts too.
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "undo"), 7);
}

TEST(Undo, WithNothingToUndoFadesThePlayACardMessageInAndOut) {
  TableGame game({.deck = RunDeck()});
  game.FinishDeal();
  const nlohmann::json before = game.Dump();
  ASSERT_TRUE(game.Press("undo"));
  EXPECT_EQ(game.engine().playedClips().entries().back(), "undo");
  ASSERT_TRUE(game.IsShown("playACard"));
  const platform::Text& text = *game.engine().scene().Find("playACard")->GetComponent<platform::Text>();
  // The fade in has only begun: the message is shown but still almost transparent.
  EXPECT_LT(text.color->a, 0.1F);
  game.RunSeconds(1.1);
  EXPECT_GE(text.color->a, 1.0F);
  game.RunSeconds(1.5);
  EXPECT_FALSE(game.IsShown("playACard"));
  const nlohmann::json after = game.Dump();
  for (const char* key : {"bottoms", "tops", "deck", "tripsOnDisplay", "cards", "selection"}) {
    EXPECT_EQ(after[key], before[key]) << key;
  }
}

// Two undos with nothing to undo, a second apart: each fade tested the alpha the other one
// wrote, so neither ended and the message stayed on the table for good.
TEST(Undo, OverlappingPlayACardMessagesEndAndTheLastOneHidesTheMessage) {
  TableGame game({.deck = RunDeck()});
  // The first look comes 2.6 seconds after the first press, when a single message would be gone,
  // but only 1.5 seconds after the second.
  ASSERT_TRUE(game.RunScript("frames 40\npress undo\nwait 1.1\npress undo\nwait 1.5"));
  EXPECT_TRUE(game.IsShown("playACard")) << "the second message is still fading out";
  ASSERT_TRUE(game.RunScript("wait 10"));
  EXPECT_FALSE(game.IsShown("playACard"));
  // A fade that never ended would still be counted here, even with the message hidden.
  EXPECT_EQ(game.engine().tasks().RunningCount(), 1U) << "only the score keeper's win check goes on";
}

// A control pressed on the scene's first frame reached the touch handler before its
// first-frame call: the undo sound went nowhere and the message was lost.
TEST(Undo, AnUndoPressedOnTheFirstFrameSoundsAndShowsTheMessage) {
  TableGame game({.deck = RunDeck()});
  ASSERT_TRUE(game.RunScript("press undo\nwait 0.5"));
  EXPECT_EQ(std::ranges::count(game.engine().playedClips().entries(), "undo"), 1);
  EXPECT_TRUE(game.IsShown("playACard"));
}

TEST(Undo, ARebuiltRunHangsEachCardUnderTheOneBefore) {
  TableGame game({.deck = RunDeck()});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("tap-card H8\ntap-card S9\nwait 0.4\ntap-card C7\ntap-card H8\nwait 0.4"));
  // This draw is what gets undone. Its snapshot was taken with the run complete in column 2, so
  // the undo rebuilds the run instead of taking it apart.
  ASSERT_TRUE(game.TapStock());
  const std::size_t mark = game.LogSize();
  ASSERT_TRUE(game.Press("undo"));
  game.RunFrames(1);

  const platform::Vector3 anchor = game.PositionOf("Column2");
  const Pile& column = game.Column(2);
  ASSERT_EQ(column.size(), 5U);
  // Each place in the column adds 0.33, and each face-up card on a face-up card adds a further
  // 0.32 that builds up along the run: H8 lies at 0.99 + 0.32 = 1.31 and C7 at 1.32 + 0.64 = 1.96.
  const float drops[] = {0, 0.33F, 0.66F, 1.31F, 1.96F};
  // S9 is face up but follows a face-down card, so it hangs under the anchor; only H8 and C7 hang
  // under a card.
  const char* parents[] = {"Column2", "Column2", "Column2", "S9", "H8"};
  for (std::size_t position = 0; position < column.size(); ++position) {
    const platform::Vector3 at = game.PositionOf(column[position]);
    EXPECT_NEAR(at.x, anchor.x, kTolerance) << position;
    EXPECT_NEAR(at.y, anchor.y - drops[position], kTolerance) << position;
    EXPECT_NEAR(at.z, anchor.z - 0.03F * static_cast<float>(position + 1), kTolerance) << position;
    EXPECT_EQ(game.CardObject(column[position])->parent()->name(), parents[position]) << position;
  }
  const std::vector<std::string> lines = game.LogSince(mark);
  // The rebuild logs this once for each card it hangs under another, here H8 and C7.
  EXPECT_EQ(std::ranges::count(lines, "DONE:)"), 2);
}

// One case: the draw mode, the number of stock taps, and how far to the side of the stock each
// waste card must lie after one undo.
struct WasteFan {
  std::int32_t drawMode;
  int draws;
  std::vector<float> shifts;
};

class RebuiltWaste : public ::testing::TestWithParam<WasteFan> {};

TEST_P(RebuiltWaste, FansOutInDrawThreeAndStacksInDrawOne) {
  TableGame game({.deck = RunDeck(), .drawMode = GetParam().drawMode});
  game.FinishDeal();
  for (int draw = 0; draw < GetParam().draws; ++draw) {
    ASSERT_TRUE(game.TapStock());
    game.Settle();
  }
  ASSERT_TRUE(game.Press("undo"));
  game.RunFrames(1);
  const Pile& waste = game.table().tripsOnDisplay;
  ASSERT_EQ(waste.size(), GetParam().shifts.size());
  const platform::Vector3 stock = game.PositionOf("DeckButton");
  for (std::size_t position = 0; position < waste.size(); ++position) {
    const platform::Vector3 at = game.PositionOf(waste[position]);
    EXPECT_NEAR(at.x, stock.x + GetParam().shifts[position], kTolerance) << position;
    // The first card lies 0.03 behind the stock and each later one 0.2 nearer, so the offsets run
    // 0.03, -0.17, -0.37.
    EXPECT_NEAR(at.z, stock.z + 0.03F - 0.2F * static_cast<float>(position), kTolerance) << position;
    EXPECT_TRUE(game.Record(waste[position]).inDeckPile);
  }
}

// Draw three: two taps put out six cards and the undo leaves three, fanned 0.5 apart. Draw one:
// three taps and an undo leave two, both at the same shift.
INSTANTIATE_TEST_SUITE_P(DrawModes, RebuiltWaste,
                         ::testing::Values(WasteFan{3, 2, {2.5F, 3.0F, 3.5F}}, WasteFan{1, 3, {2.5F, 2.5F}}));

// Draw one: the first stock card is played, the other 23 are drawn and the waste recycled;
// then two undos go back to the last draw of the first cycle.
class UndoBackPastARecycle : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, on a game of its own; a fatal failure here keeps the
  // test body from running.
  void SetUp() override {
    game.FinishDeal();
    ASSERT_TRUE(game.TapStock());
    ASSERT_TRUE(game.DoubleTapCard("CA"));
    // Taps 1 to 23 draw H2 to SK, and tap 24 finds the stock used up and recycles the waste.
    for (int draw = 0; draw < 24; ++draw) {
      game.Settle();
      ASSERT_TRUE(game.TapStock());
    }
    ASSERT_EQ(game.table().deckLocation, 0);
    // The first undo takes back the recycle and the second the draw of SK, which leaves SK alone
    // in the stock.
    ASSERT_TRUE(game.Press("undo"));
    ASSERT_TRUE(game.Press("undo"));
    game.Settle();
    ASSERT_EQ(game.table().deck, Pile{"SK"});
    ASSERT_TRUE(game.TapStock());
    game.Settle();
  }

  TableGame game{{.deck = DeckDealing({{{}, {}, {}, {}, {}, {}, {}}},
                                      {"CA", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H9", "H10", "HJ", "HQ", "HK", "S2",
                                       "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "SJ", "SK"})}};
};

// The draw groups of the new cycle stayed after the undo, so the tap recycled early and lost
// the last stock card.
TEST_F(UndoBackPastARecycle, TheNextTapDrawsTheLastCardOfTheFirstCycle) {
  ASSERT_FALSE(game.table().tripsOnDisplay.empty());
  EXPECT_EQ(game.table().tripsOnDisplay.back(), "SK");
  EXPECT_TRUE(EveryCardIsInOnePlace(game));
  EXPECT_TRUE(EveryTableCardHasOneObject(game));
}

// The waste depth went back to that of a fresh cycle, so the card drawn lay behind the rebuilt
// waste, hidden and out of reach of taps.
TEST_F(UndoBackPastARecycle, TheCardDrawnLiesInFrontOfTheWasteAndCanBeTapped) {
  // A smaller z is nearer the player, so the other waste cards must all have a greater one.
  const float drawnDepth = game.PositionOf("SK").z;
  for (const std::string& name : game.table().tripsOnDisplay) {
    if (name != "SK") {
      EXPECT_GT(game.PositionOf(name).z, drawnDepth) << name;
    }
  }
  const platform::Vector3 at = game.PositionOf("SK");
  EXPECT_EQ(platform::OverlapPoint(game.engine().scene(), at), game.CardObject("SK"));
}

// A snapshot with fewer face-up flags than cards left the rebuild reading past its flags.
TEST(Undo, AColumnCardWithoutAFaceUpFlagIsRebuiltFaceDown) {
  TableGame game({.deck = RunDeck()});
  game.FinishDeal();
  Move snapshot = CaptureTable(game.table());
  for (FaceUpFlags& flags : snapshot.faceUp) {
    // Only the anchor's flag is left. The rebuild reads card flags from index 1 on, so even a
    // column's last card, dealt face up, now reads past the end.
    flags.assign(1, flags[0]);
  }
  // Nothing has been played since the deal, so this is the snapshot the undo takes.
  game.handler().moves.push_back(snapshot);
  ASSERT_TRUE(game.Press("undo"));
  for (int column = 0; column < 7; ++column) {
    for (const std::string& name : game.Column(column)) {
      EXPECT_FALSE(game.Record(name).faceUp) << name;
    }
  }
}

TEST(Undo, ASnapshotKeepsItsListsWhenTheTableChanges) {
  TableGame game({.deck = RunDeck()});
  game.FinishDeal();
  const Move snapshot = CaptureTable(game.table());
  const Pile columnTwo = snapshot.bottoms[2];
  game.table().ColumnPile(2)->clear();
  game.table().deck.clear();
  EXPECT_EQ(snapshot.bottoms[2], columnTwo);
  // The columns take 1 + 2 + ... + 7 = 28 of the 52 cards, which leaves 24.
  EXPECT_EQ(snapshot.deckCards.size(), 24U);
  // Column 2 has three cards but four flags, as the anchor's own comes first.
  EXPECT_EQ(snapshot.faceUp[2], (FaceUpFlags{false, false, false, true}));
}

}  // namespace
}  // namespace klondike
