/*
 * Checks what a table looks like once dealt: the name lists of the columns and the stock, the card
 * objects laid out from them, and the records those objects carry. Most tests build a TableGame,
 * run the deal to its end and then compare lists with objects; those about timing or list wiring
 * run single frames instead. A fixed deck or seed is passed in where the expected names or
 * pictures depend on the order of the cards. Records and pictures are refreshed by frames, so a
 * test that changes an object runs a frame before it looks again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "cards/Selectable.h"
#include "cards/UpdateSprite.h"
#include "platform/SpriteRenderer.h"
#include "table/Solitaire.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

using ::testing::TestWithParam;

// Copies the names rather than the pointers, so the result can outlive the game it was read from;
// the seed test compares tables whose games are already gone.
std::vector<std::vector<std::string>> Columns(Solitaire& table) {
  std::vector<std::vector<std::string>> columns;
  for (const Pile* column : table.bottoms) {
    columns.push_back(*column);
  }
  return columns;
}

TEST(Deal, LaysEachColumnOutUnderItsAnchorWithOnlyTheLastCardFaceUp) {
  TableGame game;
  game.FinishDeal();
  Solitaire& table = game.table();
  for (int column = 0; column < 7; ++column) {
    const Pile& names = *table.bottoms[static_cast<std::size_t>(column)];
    ASSERT_EQ(names.size(), static_cast<std::size_t>(column + 1));
    const platform::GameObject* anchor = table.BottomAnchor(column);
    for (std::size_t position = 0; position < names.size(); ++position) {
      platform::GameObject* card = game.CardObject(names[position]);
      ASSERT_NE(card, nullptr) << names[position];
      EXPECT_EQ(card->parent(), anchor);
      const Selectable& record = *card->GetComponent<Selectable>();
      EXPECT_EQ(record.faceUp, position + 1 == names.size());
      EXPECT_EQ(record.row, column);
      const auto k = static_cast<float>(position);
      EXPECT_FLOAT_EQ(card->position().x, anchor->position().x);
      // The first card is level with its anchor yet already one depth step nearer, which keeps it
      // in front. In column 6 the seventh card (k = 6) lies 1.98 lower and 0.21 nearer than the
      // anchor.
      EXPECT_NEAR(card->position().y, anchor->position().y - 0.33F * k, 1e-5);
      EXPECT_NEAR(card->position().z, anchor->position().z - 0.03F * (k + 1), 1e-5);
    }
  }
}

TEST(Deal, LeavesTwentyFourCardsInTheStockCutIntoGroupsOfTheDrawMode) {
  // The deal takes 28 of the 52 cards, and the remaining 24 make 24 groups of one or 8 groups of
  // three.
  for (const auto& [drawMode, groups, groupSize] : {std::tuple{1, 24, 1}, std::tuple{3, 8, 3}}) {
    TableGame game({.drawMode = drawMode});
    game.FinishDeal();
    Solitaire& table = game.table();
    EXPECT_EQ(table.deck.size(), 24U);
    ASSERT_EQ(table.deckTrips.size(), static_cast<std::size_t>(groups));
    EXPECT_EQ(table.tripCount(), groups);
    for (const Pile& group : table.deckTrips) {
      EXPECT_EQ(group.size(), static_cast<std::size_t>(groupSize));
    }
    // Groups are cut from the front of the stock list, so the first card drawn is the first name
    // in it.
    EXPECT_EQ(table.deckTrips.front().front(), table.deck.front());
    EXPECT_EQ(table.deckLocation, 0);
    EXPECT_TRUE(table.discardPile.empty());
    EXPECT_TRUE(table.tripsOnDisplay.empty());
  }
}

TEST(Deal, PlaysTheShuffleOnceAndTintsNoCard) {
  TableGame game;
  game.FinishDeal();
  EXPECT_EQ(game.engine().playedClips().entries(), (std::deque<std::string>{"shuffle", "aruba"}))
      << "the shuffle, and the music that the scene starts";
  const std::vector<std::string> names = game.CardObjectNames();
  // Only column cards have objects after the deal: 1 + 2 + ... + 7 = 28. The 24 stock cards get
  // theirs when they are drawn.
  EXPECT_EQ(names.size(), 28U);
  for (const std::string& name : names) {
    EXPECT_EQ(game.CardObject(name)->GetComponent<platform::SpriteRenderer>()->color, platform::Color::White());
  }
}

// After frame n there are n - 1 card objects: none after the first, one after the second, 27 after
// 28 frames and the full 28 after 29.
TEST(Deal, CreatesOneCardObjectPerStepAfterTheFirstWait) {
  TableGame game;
  game.RunFrames(1);
  EXPECT_TRUE(game.CardObjectNames().empty());
  game.RunFrames(1);
  EXPECT_EQ(game.CardObjectNames().size(), 1U);
  game.RunFrames(26);
  EXPECT_EQ(game.CardObjectNames().size(), 27U);
  game.RunFrames(1);
  EXPECT_EQ(game.CardObjectNames().size(), 28U);
}

TEST(Deal, TheSameSeedDealsTheSameTableAndTheClockDealsDifferently) {
  // Returns the seven columns followed by the stock, so two results are equal only if all 52 cards
  // lie in the same order. Without a seed the game takes one from the clock.
  auto dealt = [](std::optional<std::uint64_t> seed) {
    TableGame game({.seed = seed});
    game.FinishDeal();
    std::vector<std::vector<std::string>> piles = Columns(game.table());
    piles.push_back(game.table().deck);
    return piles;
  };
  EXPECT_EQ(dealt(7), dealt(7));
  EXPECT_NE(dealt(7), dealt(8));
  EXPECT_NE(dealt(std::nullopt), dealt(std::nullopt));
}

TEST(Deal, AGivenDeckIsDealtExactlyAsTheSortLaysItOut) {
  std::vector<std::string> deck = GenerateDeck();
  // Reversing the deck gives an order other than the canonical one, so a deal that ignored the
  // given deck would not match.
  std::reverse(deck.begin(), deck.end());
  TableGame game({.deck = deck});
  game.FinishDeal();
  Solitaire& table = game.table();
  // Column j takes entries 51 - j, then one from each later pass.
  EXPECT_EQ(*table.bottoms[0], (Pile{deck[51]}));
  EXPECT_EQ(*table.bottoms[1], (Pile{deck[50], deck[44]}));
  // Each pass starts one column further right and takes one card fewer, from the end of the deck
  // down. The passes begin at entries 51, 44, 38, 33, 29, 26 and 24, and column 6 gets the last
  // card of each.
  EXPECT_EQ(*table.bottoms[6], (Pile{deck[45], deck[39], deck[34], deck[30], deck[27], deck[25], deck[24]}));
  EXPECT_EQ(table.deck, Pile(deck.begin(), deck.begin() + 24));
}

TEST(Deal, TheThirdCardOfColumnFourLiesTwoStepsBelowItsAnchor) {
  TableGame game;
  game.FinishDeal();
  const platform::GameObject* anchor = game.table().BottomAnchor(4);
  const platform::GameObject* card = game.CardObject((*game.table().bottoms[4])[2]);
  EXPECT_FLOAT_EQ(card->position().x, anchor->position().x);
  EXPECT_NEAR(card->position().y, anchor->position().y - 0.66F, 1e-5);
  EXPECT_NEAR(card->position().z, anchor->position().z - 0.09F, 1e-5);
}

TEST(Deal, TheColumnArrayAndTheNamedColumnsAreTheSameLists) {
  TableGame game;
  game.RunFrames(1);
  Solitaire& table = game.table();
  // The arrays hold pointers to the named members, so a name pushed through either one has to show
  // through the other. Copies would let the two drift apart.
  table.bottoms[3]->push_back("extra");
  EXPECT_EQ(table.bottom3.back(), "extra");
  table.top2.push_back("other");
  EXPECT_EQ(table.tops[2]->back(), "other");
}

TEST(CardView, ShowsTheFacePictureOfItsNameWhenFaceUpAndTheBackOtherwise) {
  std::vector<std::string> deck = GenerateDeck();
  // Entry 51 is dealt to column 0, whose only card lies face up, so the ace of diamonds shows its
  // face without a move.
  std::swap(deck[51], *std::find(deck.begin(), deck.end(), "DA"));
  TableGame game({.deck = deck});
  game.FinishDeal();
  platform::GameObject* ace = game.CardObject("DA");
  const auto& sprite = *ace->GetComponent<platform::SpriteRenderer>();
  // Faces are in the order of the canonical deck: thirteen clubs take 0 to 12, and the ace of
  // diamonds follows at 13.
  EXPECT_EQ(sprite.sprite, game.table().cardFaces[13]);
  ace->RequireComponent<Selectable>().faceUp = false;
  // Changing the flag alone does not change the sprite; the next frame picks the picture.
  game.RunFrames(1);
  EXPECT_EQ(sprite.sprite, ace->GetComponent<UpdateSprite>()->cardBack);
}

TEST(CardRecord, TakesSuitAndValueFromTheObjectNameOnItsFirstFrame) {
  TableGame game;
  game.RunFrames(1);
  struct Case {
    std::string name;
    std::optional<std::string> suit;
    int value;
  };
  // A value text that is not in the table keeps the template's value.
  const std::vector<Case> cases{{"H10", "H", 10}, {"DA", "D", 1}, {"SK", "S", 13}, {"C1", "C", 0}, {"S11", "S", 0}, {"Dq", "D", 0}};
  platform::GameObject& anchor = *game.table().BottomAnchor(0);
  for (const Case& expected : cases) {
    platform::GameObject& card = game.table().CreateCardObject(expected.name, {}, anchor);
    // Set before the card's first frame, so a name with an unknown value text shows up as 0 and a
    // known one as its own value.
    card.RequireComponent<Selectable>().value = 0;
    game.RunFrames(1);
    const Selectable& record = *card.GetComponent<Selectable>();
    EXPECT_EQ(record.suit, expected.suit) << expected.name;
    EXPECT_EQ(record.value, expected.value) << expected.name;
  }
}

TEST(CardRecord, AnchorsKeepTheirSceneRecords) {
  TableGame game;
  game.FinishDeal();
  for (int foundation = 0; foundation < 4; ++foundation) {
    const Selectable& record = *game.table().TopAnchor(foundation)->GetComponent<Selectable>();
    EXPECT_TRUE(record.top);
    EXPECT_EQ(record.row, foundation);
    EXPECT_EQ(record.value, 0);
    EXPECT_FALSE(record.suit.has_value());
  }
  for (int column = 0; column < 7; ++column) {
    const Selectable& record = *game.table().BottomAnchor(column)->GetComponent<Selectable>();
    EXPECT_FALSE(record.top);
    EXPECT_EQ(record.row, column);
    EXPECT_FALSE(record.suit.has_value());
  }
}

}  // namespace
}  // namespace klondike
