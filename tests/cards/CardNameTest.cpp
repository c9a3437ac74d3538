/*
 * Pins down the card names the rest of the program relies on: their spelling, their order in an
 * unshuffled deck, the way back from name to index, and the colour rule. The deck list serves as
 * the reference against which the other functions are compared.
 */
#include "cards/CardName.h"

#include <gtest/gtest.h>

namespace klondike {
namespace {

TEST(CardName, CanonicalDeckOrderRunsThroughTheSuitsFromAceToKing) {
  const std::vector<std::string> deck = GenerateDeck();
  ASSERT_EQ(deck.size(), 52U);
  EXPECT_EQ(deck[0], "CA");
  EXPECT_EQ(deck[9], "C10");
  EXPECT_EQ(deck[13], "DA");
  EXPECT_EQ(deck[51], "SK");
}

TEST(CardName, EachCallBuildsAFreshList) {
  std::vector<std::string> first = GenerateDeck();
  first.clear();
  EXPECT_EQ(GenerateDeck().size(), 52U);
}

TEST(CardName, NameOfSuitAndValueMatchesTheDeckTable) {
  EXPECT_EQ(CardNameOf("H", 10), "H10");
  EXPECT_EQ(CardNameOf("C", 1), "CA");
  EXPECT_EQ(CardNameOf("D", 11), "DJ");
  EXPECT_EQ(CardNameOf("S", 13), "SK");
  const std::vector<std::string> deck = GenerateDeck();
  // Thirteen cards a suit: index 23 gives suit 23 / 13 = 1 (D) and value 23 % 13 + 1 = 11, so DJ.
  for (int index = 0; index < 52; ++index) {
    EXPECT_EQ(CardNameOf(kSuits[static_cast<std::size_t>(index / 13)], index % 13 + 1), deck[static_cast<std::size_t>(index)]);
    EXPECT_EQ(CanonicalIndexOf(deck[static_cast<std::size_t>(index)]), index);
  }
}

TEST(CardName, TextsThatNameNoCardHaveNoIndex) {
  // Near misses: wrong case, a value out of range, and extra characters after a valid name.
  for (const char* text : {"", "C", "C1", "c5", "X5", "H11", "DA ", "S10X"}) {
    EXPECT_FALSE(CanonicalIndexOf(text).has_value()) << text;
  }
}

TEST(CardName, ClubsAndSpadesAreBlackAndEverythingElseRed) {
  EXPECT_TRUE(IsBlack(std::string("C")));
  EXPECT_TRUE(IsBlack(std::string("S")));
  EXPECT_FALSE(IsBlack(std::string("D")));
  EXPECT_FALSE(IsBlack(std::string("H")));
  // No suit counts as not black, so beside a club it passes as an alternating colour below.
  EXPECT_FALSE(IsBlack(std::nullopt));
  EXPECT_TRUE(AreAlternatingColours(std::string("H"), std::string("S")));
  EXPECT_FALSE(AreAlternatingColours(std::string("C"), std::string("S")));
  EXPECT_TRUE(AreAlternatingColours(std::nullopt, std::string("C")));
}

}  // namespace
}  // namespace klondike
