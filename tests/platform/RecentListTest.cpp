/*
 * Checks that RecentList keeps only the newest entries up to its limit, while its running totals
 * still allow asking for what came after a mark.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/RecentList.h"

namespace platform {
namespace {

TEST(RecentList, KeepsTheLatestEntriesInOrderAndCountsTheDroppedOnes) {
  RecentList list(3);
  for (const char* entry : {"a", "b", "c", "d", "e"}) {
    list.Add(entry);
  }
  EXPECT_EQ(list.entries(), (std::deque<std::string>{"c", "d", "e"}));
  EXPECT_EQ(list.dropped(), 2U);
  EXPECT_EQ(list.added(), 5U);
}

TEST(RecentList, GivesWhatWasAddedSinceAMarkEvenAfterOldEntriesWent) {
  RecentList list(3);
  list.Add("a");
  // The mark is a count of additions, here 1, and not a position in the list, so it stays valid
  // when entries are dropped. Once "e" is in, "b" is lost and Since gives only what is left.
  const std::size_t mark = list.added();
  list.Add("b");
  list.Add("c");
  list.Add("d");
  EXPECT_EQ(list.Since(mark), (std::vector<std::string>{"b", "c", "d"}));
  list.Add("e");
  EXPECT_EQ(list.Since(mark), (std::vector<std::string>{"c", "d", "e"})) << "b has been dropped";
  EXPECT_TRUE(list.Since(list.added()).empty());
}

}  // namespace
}  // namespace platform
