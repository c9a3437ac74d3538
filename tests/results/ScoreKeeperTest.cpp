/*
 * Runs the table on a temporary directory to check how the list of win times is sorted, cut, shown
 * and saved, and how the clock and the win panel use it. A test that needs an earlier launch
 * either saves from a first TableGame in an inner block or writes player.ord itself, then builds
 * another TableGame on the same directory. The score keeper and the draw mode are reached through
 * statics, so the order of the games within a test matters. Wins are forced by writing values onto
 * the foundations, with no card moved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <numeric>

#include "cards/Selectable.h"
#include "platform/Widgets.h"
#include "results/PlayerRecordFile.h"
#include "results/SaveSystem.h"
#include "results/ScoreKeeper.h"
#include "results/TimeText.h"
#include "results/Timer.h"
#include "table/Solitaire.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TableGame.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

// Needs at least four values, one for each foundation in order, because the index is not checked.
void SetFoundationValues(TableGame& game, const std::vector<int>& values) {
  for (int foundation = 0; foundation < 4; ++foundation) {
    game.table().TopAnchor(foundation)->RequireComponent<Selectable>().value = values[static_cast<std::size_t>(foundation)];
  }
}

TEST(TimeText, ShowsMinutesAndTwoDigitSeconds) {
  // 9 and 10 stand on either side of the padding zero, 60 on the step to a minute, and 600 shows
  // that minutes may take two digits.
  const std::vector<std::pair<int, std::string>> cases{{0, "0:00"}, {5, "0:05"},   {9, "0:09"},
                                                       {10, "0:10"}, {60, "1:00"}, {75, "1:15"}, {600, "10:00"}};
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(TimeText(seconds), text);
  }
}

class ScoreKeeperTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no save file passes from one test to the
  // next. The member also outlives the games made in a test's body.
  TemporaryDirectory directory_;
};

TEST_F(ScoreKeeperTest, TheWinNeedsAllFourKings) {
  TableGame game({.dataDirectory = directory_.path()});
  game.RunFrames(1);
  // Three kings and a queen are one short of the win.
  SetFoundationValues(game, {13, 13, 13, 12});
  EXPECT_FALSE(ScoreKeeper::instance->hasWon());
  SetFoundationValues(game, {13, 13, 13, 13});
  EXPECT_TRUE(ScoreKeeper::instance->hasWon());
}

TEST_F(ScoreKeeperTest, SortsTheBestTimesAndShowsThemOnTheScorePanel) {
  {
    TableGame first({.dataDirectory = directory_.path()});
    first.RunFrames(1);
    // Set after the first frame, because the table saves on that frame, and left out of order so
    // that the next game has something to sort.
    ScoreKeeper::instance->time = {75, 5, 600};
    SaveSystem::SavePlayer(first.engine());
  }
  TableGame game({.dataDirectory = directory_.path()});
  // No frame has run in this game yet: the list is sorted and on the panel once the game is built.
  EXPECT_EQ(ScoreKeeper::instance->time, (std::vector<std::int32_t>{5, 75, 600}));
  EXPECT_EQ(game.TextOf("scorePlace0") + " " + game.TextOf("scoreRow0"), "1. 0:05");
  EXPECT_EQ(game.TextOf("scorePlace1") + " " + game.TextOf("scoreRow1"), "2. 1:15");
  EXPECT_EQ(game.TextOf("scorePlace2") + " " + game.TextOf("scoreRow2"), "3. 10:00");
  EXPECT_EQ(game.TextOf("scoreRow3"), "-") << "rows beyond the list keep their text";
}

// The times 5000 down to 4001, with negative ones among them.
std::vector<std::int32_t> ManyTimesAndSomeNegative() {
  std::vector<std::int32_t> times;
  for (std::int32_t time = 5000; time > 4000; --time) {
    times.push_back(time);
    // Adds -5000, -4750, -4500 and -4250 to the thousand positive times; 4000 is never reached.
    if (time % 250 == 0) {
      times.push_back(-time);
    }
  }
  // The smallest number has no positive counterpart in 32 bits, so code that negated it would
  // overflow.
  times.push_back(std::numeric_limits<std::int32_t>::min());
  return times;
}

std::vector<std::int32_t> TimesFrom(std::int32_t first, std::size_t count) {
  std::vector<std::int32_t> times(count);
  std::iota(times.begin(), times.end(), first);
  return times;
}

// A save file can hold a quarter of a million times, which the exchange sort took a minute to put
// in order before the first frame; and a negative time showed on the panel as "-35791394:0-8".
TEST_F(ScoreKeeperTest, KeepsTheSmallestTimesInOrderAndDropsNegativeOnes) {
  WriteFileBytes(directory_.File("player.ord"),
                 EncodePlayerRecord({.times = ManyTimesAndSomeNegative(), .consent = true, .firstTime = false}));
  TableGame game({.dataDirectory = directory_.path()});
  // The literal 100 and 99 below rest on this limit.
  ASSERT_EQ(ScoreKeeper::kKeptBestTimes, 100U);
  EXPECT_EQ(ScoreKeeper::instance->time, TimesFrom(4001, 100));
  EXPECT_EQ(game.TextOf("scorePlace0") + " " + game.TextOf("scoreRow0"), "1. " + TimeText(4001));

  game.FinishDeal();
  game.RunFrames(60 * 40);
  SetFoundationValues(game, {13, 13, 13, 13});
  game.RunFrames(20);
  // The win's 41 goes in front of 4001 to 4099, and 4100 drops off the end, so the list still
  // holds 100 times.
  std::vector<std::int32_t> afterTheWin = TimesFrom(4001, 99);
  afterTheWin.insert(afterTheWin.begin(), 41);
  EXPECT_EQ(ScoreKeeper::instance->time, afterTheWin);
  const std::optional<ScoreData> saved = SaveSystem::LoadPlayer(game.engine());
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->times, afterTheWin);
}

TEST_F(ScoreKeeperTest, TheClockRoundsHalvesToTheEvenSecond) {
  TableGame game({.dataDirectory = directory_.path()});
  game.engine().RunFrame(1.0);
  // The expected texts leave the first frame's second out: 60.5 rounds to 60, and one second more
  // gives 61.5, which rounds to 62. Rounding halves up would show 1:01 here, and cutting the
  // fraction off would show 1:01 at the end.
  game.engine().RunFrame(60.5);
  EXPECT_EQ(game.TextOf("clock"), "1:00");
  game.engine().RunFrame(1.0);
  EXPECT_EQ(game.TextOf("clock"), "1:02");
}

TEST_F(ScoreKeeperTest, AWinShowsThePanelWithTheClocksTimeAndSavesThatTimeInOrder) {
  {
    TableGame first({.drawMode = 3, .dataDirectory = directory_.path()});
    first.RunFrames(1);
    ScoreKeeper::instance->time = {5, 3600};
    // Differs from the value of a first launch, so the check on the saved record at the end shows
    // that it came through the load and the save at the win.
    ScoreKeeper::firstTime = false;
    SaveSystem::SavePlayer(first.engine());
  }
  TableGame game({.dataDirectory = directory_.path()});
  EXPECT_EQ(Solitaire::tripSplitter, 3) << "the draw mode comes from the save file";
  game.FinishDeal();
  game.RunFrames(60 * 40);
  SetFoundationValues(game, {13, 13, 13, 13});
  game.RunFrames(20);
  const std::string clock = game.TextOf("clock");
  EXPECT_EQ(clock, "0:41");
  EXPECT_TRUE(game.IsShown("winPanel"));
  EXPECT_EQ(game.TextOf("winTime"), "Time 0:41");
  // 41 lies between the two loaded times, so adding it at either end would fail here.
  EXPECT_EQ(ScoreKeeper::instance->time, (std::vector<std::int32_t>{5, 41, 3600}));
  EXPECT_EQ(game.engine().playedClips().entries().back(), "tada");
  game.RunFrames(120);
  EXPECT_EQ(game.TextOf("clock"), clock) << "the clock stops at the win";

  const std::optional<ScoreData> saved = SaveSystem::LoadPlayer(game.engine());
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->times, (std::vector<std::int32_t>{5, 41, 3600}));
  EXPECT_EQ(saved->cardMode1, 3);
  EXPECT_FALSE(saved->firstTime);
}

TEST_F(ScoreKeeperTest, AFirstLaunchWithoutASaveFileKeepsTheStartingValues) {
  TableGame game({.dataDirectory = directory_.path()});
  game.RunFrames(1);
  EXPECT_TRUE(ScoreKeeper::instance->time.empty());
  EXPECT_TRUE(ScoreKeeper::firstTime);
  EXPECT_EQ(Solitaire::tripSplitter, 1);
  EXPECT_TRUE(std::filesystem::exists(directory_.File("player.ord"))) << "the table saves on its first frame";
  EXPECT_FALSE(game.IsShown("winPanel"));
}

}  // namespace
}  // namespace klondike
