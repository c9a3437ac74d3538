#include "undo/CardCodes.h"

#include <gtest/gtest.h>

#include "cards/CardName.h"

namespace klondike {
namespace {

TEST(CardCodes, GiveBackTheSameNamesInTheSameOrder) {
  const std::vector<Pile> piles{{}, GenerateDeck(), {"H10", "SA", "DK", "C2"}};
  for (const Pile& pile : piles) {
    const CardCodes codes(pile);
    EXPECT_EQ(codes.size(), pile.size());
    EXPECT_EQ(codes.Names(), pile);
  }
}

// A pile entry that names no card of the deck is kept too, in its place.
TEST(CardCodes, KeepNamesThatAreNoCard) {
  const Pile pile{"H5", "not a card at all, and longer than a short text", "", "S10", "X9"};
  EXPECT_EQ(CardCodes(pile).Names(), pile);
}

// A reader builds piles from the cards' places in deck order, and a checker reads them back so;
// a pile with a name that is no card has no such places to give.
TEST(CardCodes, BuiltFromDeckIndexesHoldTheSameCards) {
  const std::vector<Pile> piles{{}, GenerateDeck(), {"SK", "CA", "H10"}};
  for (const Pile& pile : piles) {
    CardCodes built;
    std::vector<std::uint8_t> indexes;
    for (const std::string& name : pile) {
      indexes.push_back(static_cast<std::uint8_t>(*CanonicalIndexOf(name)));
      built.AppendIndex(indexes.back());
    }
    EXPECT_EQ(built, CardCodes(pile));
    EXPECT_EQ(built.Names(), pile);
    ASSERT_TRUE(built.DeckIndexes().has_value());
    EXPECT_EQ(std::vector<std::uint8_t>(built.DeckIndexes()->begin(), built.DeckIndexes()->end()), indexes);
  }
  EXPECT_FALSE(CardCodes(Pile{"H5", "no card"}).DeckIndexes().has_value());
  EXPECT_FALSE(CardCodes(Pile{""}).DeckIndexes().has_value());
}

TEST(CardCodes, AppendAllKeepsBothPilesInOrder) {
  CardCodes codes(Pile{"D3", "odd name"});
  codes.AppendAll(CardCodes(Pile{"S9", "other"}));
  EXPECT_EQ(codes.Names(), (Pile{"D3", "odd name", "S9", "other"}));
  EXPECT_EQ(codes.size(), 4U);
}

TEST(CardCodes, HoldOneByteACard) {
  const CardCodes codes(GenerateDeck());
  EXPECT_LE(codes.HeapBytes(), 64U);
}

TEST(CardGroups, GiveBackTheSameGroups) {
  const std::vector<std::vector<Pile>> cases{{}, {{"HA", "H2", "H3"}, {"S4"}, {}}, {{"odd name"}, {"C5", "D6"}}};
  for (const std::vector<Pile>& groups : cases) {
    const CardGroups codes(groups);
    EXPECT_EQ(codes.size(), groups.size());
    EXPECT_EQ(codes.Groups(), groups);
    CardGroups appended;
    for (const Pile& group : groups) {
      appended.AppendGroup(CardCodes(group));
    }
    EXPECT_EQ(appended, codes);
    EXPECT_EQ(appended.sizes().size(), groups.size());
  }
}

}  // namespace
}  // namespace klondike
