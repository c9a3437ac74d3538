#include <gtest/gtest.h>

#include "cards/CardName.h"
#include "undo/Move.h"

namespace klondike {
namespace {

TEST(FaceUpFlags, GiveBackTheFlagsInTheirOrder) {
  const FaceUpFlags flags{false, true, false, true, true};
  ASSERT_EQ(flags.size(), 5U);
  EXPECT_FALSE(flags[0]);
  EXPECT_TRUE(flags[1]);
  EXPECT_FALSE(flags[2]);
  EXPECT_TRUE(flags[4]);
  EXPECT_NE(flags, (FaceUpFlags{false, true, false, true, false}));
  EXPECT_NE(flags, (FaceUpFlags{false, true, false, true}));
}

// A card the flags have no entry for lies face down.
TEST(FaceUpFlags, AFlagPastTheEndReadsFaceDown) {
  const FaceUpFlags flags{true, true};
  EXPECT_FALSE(flags[2]);
  EXPECT_FALSE(flags[FaceUpFlags::kMostFlags + 3]);
}

// Every card of the deck in one column, with the anchor's own flag.
TEST(FaceUpFlags, HoldAColumnOfTheWholeDeck) {
  FaceUpFlags flags;
  flags.push_back(false);
  for (int card = 0; card < kDeckSize; ++card) {
    flags.push_back(card % 2 == 1);
  }
  ASSERT_EQ(flags.size(), static_cast<std::size_t>(kDeckSize) + 1);
  EXPECT_FALSE(flags[kDeckSize - 1]);
  EXPECT_TRUE(flags[kDeckSize]);
}

TEST(FaceUpFlags, AssignStartsThemAfresh) {
  FaceUpFlags flags{true, true, true};
  flags.assign(2, false);
  EXPECT_EQ(flags, (FaceUpFlags{false, false}));
}

}  // namespace
}  // namespace klondike
