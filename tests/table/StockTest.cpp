/*
 * Drives the stock by calling DealFromDeck as a tap would, and follows the names as they pass from
 * the stock list to the waste, to the set-aside list and, on a recycle, back to the stock. The
 * fixture owns one game, which NewGame has to create before any other helper is called. Draw lets
 * the slides end, so positions can be compared afterwards. Tests check the lists and the card
 * objects separately, because a draw has to keep the two in step. The canonical deck makes the
 * expected names plain: CA, C2, C3 and so on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "cards/Selectable.h"
#include "platform/Scene.h"
#include "table/Solitaire.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

// In canonical order the stock is the first 24 names, CA first.
const std::vector<std::string> kCanonicalDeck = GenerateDeck();
// The deal uses entries 51 down to 24, which leaves these. It must stay defined after
// kCanonicalDeck, since variables at namespace scope in one file are initialised in the order of
// their definitions.
const Pile kStock(kCanonicalDeck.begin(), kCanonicalDeck.begin() + 24);

class StockTest : public ::testing::TestWithParam<int> {
 protected:
  // Replaces any game the fixture already holds, so a reference from an earlier call is dead after
  // the next one.
  TableGame& NewGame(int drawMode) {
    game_.emplace(GameSetup{.deck = kCanonicalDeck, .drawMode = drawMode});
    game_->FinishDeal();
    return *game_;
  }
  // One tap's draw, then frames for the slide to end.
  void Draw() {
    game_->table().DealFromDeck();
    game_->RunFrames(12);
  }
  // A picture that cannot be found counts as hidden, and so does one whose parent is inactive.
  [[nodiscard]] bool DeckImageShown() {
    const platform::GameObject* image = game_->scene().Find(game_->table().deckImage);
    return image != nullptr && image->activeInHierarchy();
  }
  // Lists the waste cards in the order of the stock button's children, which the position checks
  // take as drawing order. The tag leaves out children that are not cards, and cards already
  // marked for destruction are skipped because they may still be attached.
  [[nodiscard]] std::vector<platform::GameObject*> WasteObjects() {
    std::vector<platform::GameObject*> waste;
    for (platform::GameObject* child : game_->scene().Find(game_->table().deckButton)->children()) {
      if (child->CompareTag("Card") && !child->IsMarkedForDestruction()) {
        waste.push_back(child);
      }
    }
    return waste;
  }
  [[nodiscard]] platform::Vector3 StockPlace() { return game_->scene().Find(game_->table().deckButton)->position(); }

  std::optional<TableGame> game_;
};

TEST_F(StockTest, DrawOneCyclesThroughTheStockAndRecyclesTheWasteInDrawingOrder) {
  TableGame& game = NewGame(1);
  Solitaire& table = game.table();
  const platform::Vector3 stock = StockPlace();
  for (int tap = 1; tap <= 24; ++tap) {
    Draw();
    EXPECT_EQ(table.deckLocation, tap);
    EXPECT_EQ(table.tripsOnDisplay.size(), static_cast<std::size_t>(tap));
    // In draw one the set-aside list repeats the waste after every draw; in draw three it holds
    // only the groups shown earlier.
    EXPECT_EQ(table.discardPile, table.tripsOnDisplay);
    // The picture goes with the last stock card, on tap 24.
    EXPECT_EQ(DeckImageShown(), tap < 24) << "tap " << tap;
  }
  EXPECT_EQ(table.tripsOnDisplay, kStock);
  EXPECT_TRUE(table.deck.empty());
  const std::vector<platform::GameObject*> waste = WasteObjects();
  ASSERT_EQ(waste.size(), 24U);
  for (std::size_t card = 0; card < waste.size(); ++card) {
    EXPECT_FLOAT_EQ(waste[card]->position().x, stock.x + 2.5F);
    // Each card lies 0.2 nearer than the one before, so the newest covers the rest: the first is
    // at -0.2 from the stock and the 24th at -4.8.
    EXPECT_NEAR(waste[card]->position().z, stock.z - 0.2F - 0.2F * static_cast<float>(card), 1e-4);
    const Selectable& record = *waste[card]->GetComponent<Selectable>();
    EXPECT_TRUE(record.faceUp);
    EXPECT_TRUE(record.inDeckPile);
  }

  // Tap 25 shows no card. It turns the waste back into the stock, and only the tap after it draws
  // again.
  Draw();
  EXPECT_EQ(table.deck, kStock);
  EXPECT_EQ(table.deckLocation, 0);
  EXPECT_EQ(table.tripCount(), 24);
  EXPECT_TRUE(table.tripsOnDisplay.empty());
  EXPECT_TRUE(table.discardPile.empty());
  EXPECT_TRUE(WasteObjects().empty());
  EXPECT_TRUE(DeckImageShown());
  // The depth for the next card has to start over too, or the new round would begin in front of
  // where the old one ended.
  EXPECT_FLOAT_EQ(table.zOffset, -0.2F);

  Draw();
  EXPECT_EQ(table.tripsOnDisplay, Pile{"CA"});
  ASSERT_EQ(WasteObjects().size(), 1U);
  EXPECT_NEAR(WasteObjects()[0]->position().z, stock.z - 0.2F, 1e-5);
}

TEST_F(StockTest, DrawThreeShowsOnlyTheLastGroupFannedAndSetsTheRestAside) {
  TableGame& game = NewGame(3);
  Solitaire& table = game.table();
  const platform::Vector3 stock = StockPlace();
  Draw();
  EXPECT_EQ(table.tripsOnDisplay, (Pile{"CA", "C2", "C3"}));
  EXPECT_TRUE(table.discardPile.empty());
  // The group on display still counts as stock. Its names leave the list only when the next draw
  // sets them aside, so after tap n the list holds 24 - 3(n - 1) names: 24, 21 and finally 3 after
  // tap 8.
  EXPECT_EQ(table.deck.size(), 24U);
  const std::vector<platform::GameObject*> shown = WasteObjects();
  ASSERT_EQ(shown.size(), 3U);
  for (std::size_t card = 0; card < 3; ++card) {
    EXPECT_FLOAT_EQ(shown[card]->position().x, stock.x + 2.5F + 0.5F * static_cast<float>(card));
  }

  Draw();
  EXPECT_EQ(table.tripsOnDisplay, (Pile{"C4", "C5", "C6"}));
  EXPECT_EQ(table.discardPile, (Pile{"CA", "C2", "C3"}));
  EXPECT_EQ(table.deck.size(), 21U);
  EXPECT_EQ(WasteObjects().size(), 3U);

  for (int tap = 3; tap <= 8; ++tap) {
    Draw();
    EXPECT_TRUE(DeckImageShown()) << "the last group stays in the stock list while it shows, tap " << tap;
  }
  EXPECT_EQ(table.deck.size(), 3U);

  // The ninth tap sets the last group aside, finds the groups used up and recycles.
  Draw();
  EXPECT_EQ(table.deck, kStock);
  EXPECT_EQ(table.deckTrips.size(), 8U);
  EXPECT_TRUE(WasteObjects().empty());
  EXPECT_TRUE(DeckImageShown());
}

TEST_F(StockTest, DrawThreeWithTwentyThreeCardsEndsWithAGroupOfTwo) {
  TableGame& game = NewGame(3);
  Solitaire& table = game.table();
  table.deck.pop_back();
  // The groups are cut from the stock list, so they have to be cut again after a card is taken
  // out: 23 cards make seven groups of three and one of two.
  table.SortDeckIntoTrips();
  ASSERT_EQ(table.deckTrips.size(), 8U);
  EXPECT_EQ(table.deckTrips.back().size(), 2U);
  for (int tap = 0; tap < 8; ++tap) {
    Draw();
  }
  const std::vector<platform::GameObject*> shown = WasteObjects();
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_FLOAT_EQ(shown[0]->position().x, StockPlace().x + 2.5F);
  EXPECT_FLOAT_EQ(shown[1]->position().x, StockPlace().x + 3.0F);
}

TEST_F(StockTest, ACardPlayedFromADrawThreeGroupStaysInTheStockListUntilTheRecycle) {
  TableGame& game = NewGame(3);
  Solitaire& table = game.table();
  Draw();
  // Played away: off the waste list and no longer a child of the stock.
  platform::GameObject* played = WasteObjects().back();
  // A play changes both the list and the object tree, so the test does both by hand.
  table.tripsOnDisplay.pop_back();
  played->SetParent(table.BottomAnchor(0));
  Draw();
  // Only names still on display are set aside. C3 was played, so it is not among them and keeps
  // its entry in the stock list.
  EXPECT_EQ(table.discardPile, (Pile{"CA", "C2"}));
  EXPECT_NE(std::find(table.deck.begin(), table.deck.end(), "C3"), table.deck.end());
}

TEST_F(StockTest, RecyclingASingleCardLeavesTheStockPictureHidden) {
  TableGame& game = NewGame(1);
  Solitaire& table = game.table();
  for (int tap = 0; tap < 24; ++tap) {
    Draw();
  }
  // Stands for a waste from which all cards but one were played. The set-aside list still has 24
  // names from the last draw, so a stock of just CA shows that the recycle goes by the waste list.
  table.tripsOnDisplay = {"CA"};
  Draw();
  EXPECT_EQ(table.deck, Pile{"CA"});
  EXPECT_FALSE(DeckImageShown());
}

TEST_F(StockTest, AnEmptyStockAndWasteRecycleToNothingOnEveryTap) {
  TableGame& game = NewGame(1);
  Solitaire& table = game.table();
  table.deck.clear();
  table.SortDeckIntoTrips();
  // With nothing to draw, every tap is a recycle of no cards, and repeating it must not move the
  // position or create an object.
  for (int tap = 0; tap < 3; ++tap) {
    Draw();
    EXPECT_EQ(table.tripCount(), 0);
    EXPECT_EQ(table.deckLocation, 0);
    EXPECT_TRUE(table.deck.empty());
    EXPECT_TRUE(WasteObjects().empty());
  }
}

TEST(SortDeckIntoTrips, CutsTheStockIntoGroupsOfTheDrawMode) {
  struct Case {
    int drawMode;
    std::size_t cards;
    std::vector<std::size_t> groupSizes;
  };
  const std::vector<Case> cases{
      {1, 3, {1, 1, 1}}, {3, 7, {3, 3, 1}}, {3, 1, {1}}, {3, 0, {}}, {1, 0, {}},
      // A draw mode that only a damaged save could bring plays as draw one.
      {0, 2, {1, 1}},   {7, 2, {1, 1}},
  };
  for (const Case& expected : cases) {
    TableGame game({.drawMode = expected.drawMode});
    game.RunFrames(1);
    Solitaire& table = game.table();
    table.deck.resize(expected.cards);
    // Any value but 0 would do; it shows that cutting the groups also puts the draw position back
    // to the start.
    table.deckLocation = 5;
    table.SortDeckIntoTrips();
    std::vector<std::size_t> sizes;
    for (const Pile& group : table.deckTrips) {
      sizes.push_back(group.size());
    }
    EXPECT_EQ(sizes, expected.groupSizes) << expected.drawMode << " " << expected.cards;
    EXPECT_EQ(table.tripCount(), static_cast<int>(expected.groupSizes.size()));
    EXPECT_EQ(table.deckLocation, 0);
  }
}

TEST(Slide, ADrawnCardEndsExactlyOnItsPlaceWhateverTheFrameLengths) {
  TableGame game({.deck = kCanonicalDeck, .drawMode = 3});
  game.FinishDeal();
  Solitaire& table = game.table();
  table.DealFromDeck();
  // Uneven frames, 0.301 seconds in all, so the end of the slide does not fall neatly on a frame.
  for (const double frame : {0.003, 0.05, 0.017, 0.031, 0.2}) {
    game.engine().RunFrame(frame);
  }
  const platform::Vector3 stock = game.scene().Find(table.deckButton)->position();
  platform::GameObject* last = game.CardObject("C3");
  // Compared exactly, not within a tolerance: the slide has to set its target at the end. C3 is
  // third in the fan, 2.5 + 2 * 0.5 = 3.5 to the right.
  EXPECT_EQ(last->position().x, stock.x + 3.5F);
  EXPECT_EQ(last->position().y, stock.y);
}

TEST(Slide, EndsWhenItsCardIsDestroyed) {
  TableGame game({.deck = kCanonicalDeck, .drawMode = 3});
  game.FinishDeal();
  Solitaire& table = game.table();
  table.DealFromDeck();
  const std::size_t running = game.engine().tasks().RunningCount();
  // Replaces the first group before a frame has run, while its cards are still due to slide. If
  // those slides outlived their cards, they would add to the new group's and push the count above
  // the earlier one.
  table.DealFromDeck();
  game.RunFrames(1);
  EXPECT_LE(game.engine().tasks().RunningCount(), running);
}

// Every card of the table in exactly one place: a column, a foundation, the waste shown, set
// aside, or the stock. In draw three the group on display is in the stock list too.
void ExpectEveryCardInOnePlace(Solitaire& table) {
  std::map<std::string, int> places;
  for (const Pile* column : table.bottoms) {
    for (const std::string& name : *column) {
      ++places[name];
    }
  }
  for (const Pile* foundation : table.tops) {
    for (const std::string& name : *foundation) {
      ++places[name];
    }
  }
  for (const std::string& name : table.discardPile) {
    ++places[name];
  }
  // The group on display is covered here, so counting tripsOnDisplay as well would give its cards
  // 2.
  for (const std::string& name : table.deck) {
    ++places[name];
  }
  for (const std::string& name : GenerateDeck()) {
    // Looking up a name that was never counted yields 0, so a lost card fails here just as a
    // doubled one does.
    EXPECT_EQ(places[name], 1) << name;
  }
}

// Regression: the deal kept its scratch names in the stock draws' set-aside list, so two
// draws during the deal lost the first group's cards when the deal cleared that list.
TEST(DrawDuringDeal, TwoDrawThreeDrawsWhileDealingLoseNoCard) {
  TableGame game({.deck = kCanonicalDeck, .drawMode = 3});
  // Three frames put out only two of the 28 column cards, so both draws fall within the deal.
  game.RunFrames(3);
  game.table().DealFromDeck();
  game.RunFrames(2);
  game.table().DealFromDeck();
  game.FinishDeal();
  // The total has to come out at 28 in the columns, 3 set aside and 21 in the stock list, which
  // includes the group on display.
  ExpectEveryCardInOnePlace(game.table());
  EXPECT_EQ(game.table().discardPile, (Pile{"CA", "C2", "C3"}));
  EXPECT_EQ(game.table().tripsOnDisplay, (Pile{"C4", "C5", "C6"}));
}

}  // namespace
}  // namespace klondike
