/*
 * Checks that the cache makes a value once while it is asked for and forgets it after enough
 * rounds without use.
 */
#include "platform/sdl/RecentlyUsedCache.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::sdl {
namespace {

TEST(RecentlyUsedCacheTest, MakesAValueOnceWhileItIsUsed) {
  RecentlyUsedCache<std::string, int> cache(2);
  int made = 0;
  for (int round = 0; round < 10; ++round) {
    EXPECT_EQ(cache.FindOrMake("card", [&made] { return ++made; }), 1);
    cache.EndRound();
  }
  EXPECT_EQ(made, 1);
}

TEST(RecentlyUsedCacheTest, DropsAValueUnusedForLongerThanItsKeptRounds) {
  RecentlyUsedCache<std::string, int> cache(2);
  cache.FindOrMake("old size", [] { return 1; });
  cache.EndRound();
  cache.EndRound();
  // With two kept rounds the value outlives the second EndRound after its last use and goes at the
  // third.
  EXPECT_EQ(cache.size(), 1U);
  cache.EndRound();
  EXPECT_EQ(cache.size(), 0U);
  EXPECT_EQ(cache.FindOrMake("old size", [] { return 2; }), 2);
}

}  // namespace
}  // namespace platform::sdl
