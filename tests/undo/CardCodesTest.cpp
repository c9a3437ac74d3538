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
  }
}

}  // namespace
}  // namespace klondike
