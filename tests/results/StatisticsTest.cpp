/*
 * Checks the counting rules of Statistics and its JSON form without running a game. Each game is
 * entered with CountPlayed and then closed by CountWon or CountLost for draw mode 1 or 3, or left
 * open. The JSON tests start from one valid file, and the refused cases change it so that FromJson
 * must give no value. Other tests cover the largest count and the rounding of the win rate.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "results/Statistics.h"

namespace klondike {
namespace {

using nlohmann::json;

// The parameters are json and not numbers, so that a case can pass text, a fraction, a truth value
// or null where a count belongs.
json ModeJson(json played, json won, json currentStreak, json bestStreak, json bestTime) {
  return {{"played", std::move(played)},
          {"won", std::move(won)},
          {"currentStreak", std::move(currentStreak)},
          {"bestStreak", std::move(bestStreak)},
          {"bestTime", std::move(bestTime)}};
}

// Draw three has no win, so its best time is null; a time there would make the file invalid.
json Valid() { return {{"drawOne", ModeJson(5, 3, 1, 2, 95)}, {"drawThree", ModeJson(0, 0, 0, 0, nullptr)}}; }

TEST(Statistics, StreaksBestTimeAndCountsFollowWinsAndLossesInEachDrawModeApart) {
  Statistics statistics;
  // The times are out of order, so the best one, 120, is neither the first nor the last.
  for (const std::int32_t seconds : {300, 120, 200}) {
    statistics.CountPlayed(1);
    statistics.CountWon(1, seconds);
  }
  statistics.CountPlayed(1);
  statistics.CountLost(1);
  statistics.CountPlayed(1);
  // Slower than the best, so it may not replace 120. It makes four wins in five games, 80 per
  // cent, and starts a new streak at 1.
  statistics.CountWon(1, 400);
  statistics.CountPlayed(3);
  const ModeStatistics& one = statistics.Of(1);
  EXPECT_EQ(one.played, 5);
  EXPECT_EQ(one.won, 4);
  EXPECT_EQ(one.currentStreak, 1) << "the loss ended the streak of three";
  EXPECT_EQ(one.bestStreak, 3);
  EXPECT_EQ(one.bestTime, 120);
  EXPECT_EQ(one.WinRate(), 80);
  const ModeStatistics& three = statistics.Of(3);
  EXPECT_EQ(three, (ModeStatistics{.played = 1}));
  // One game without a win has a rate of 0, unlike no games at all, which have no rate.
  EXPECT_EQ(three.WinRate(), 0);
}

TEST(Statistics, WrittenAndReadBackTheyAreTheSame) {
  Statistics statistics;
  statistics.CountPlayed(3);
  statistics.CountWon(3, 61);
  statistics.CountPlayed(1);
  // Goes through text and not just a json value, so the numbers come back with the types the
  // parser gives them.
  const std::optional<Statistics> read = Statistics::FromJson(json::parse(statistics.ToJson().dump()));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, statistics);
  EXPECT_EQ(Statistics::FromJson(Statistics{}.ToJson()), Statistics{});
  // The file the refused cases below each spoil in one place.
  const std::optional<Statistics> valid = Statistics::FromJson(Valid());
  ASSERT_TRUE(valid.has_value());
  EXPECT_EQ(valid->Of(1), (ModeStatistics{5, 3, 1, 2, 95}));
}

TEST(Statistics, ACountAtTheLargestNumberStaysThere) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  json file = Valid();
  // Both counts and both streaks are at the limit, while the best time of 7 can still improve.
  file["drawOne"] = ModeJson(kMost, kMost, kMost, kMost, 7);
  std::optional<Statistics> statistics = Statistics::FromJson(file);
  ASSERT_TRUE(statistics.has_value());
  statistics->CountPlayed(1);
  statistics->CountWon(1, 5);
  // The counts stay, but the quicker time of 5 is still taken.
  EXPECT_EQ(statistics->Of(1), (ModeStatistics{kMost, kMost, kMost, kMost, 5}));
  // A hundred times the largest count does not fit in 32 bits, so the rate has to be worked out in
  // a wider type.
  EXPECT_EQ(statistics->Of(1).WinRate(), 100) << "no overflow on the way";
  EXPECT_TRUE(Statistics::FromJson(statistics->ToJson()).has_value());
}

struct WinRateCase {
  std::int32_t played;
  std::int32_t won;
  // Empty when no game was played, since there is nothing to divide by.
  std::optional<std::int32_t> rate;
};

TEST(Statistics, TheWinRateIsRoundedToTheNearestWholePerCent) {
  // Halves go up: 1 of 8 is 12.5 and gives 13, and 1 of 200 is 0.5 and gives 1, while 1 of 201
  // lies just under a half and gives 0.
  for (const WinRateCase& example : {WinRateCase{0, 0, std::nullopt}, WinRateCase{3, 1, 33}, WinRateCase{3, 2, 67},
                                     WinRateCase{8, 1, 13}, WinRateCase{200, 1, 1}, WinRateCase{201, 1, 0},
                                     WinRateCase{7, 7, 100}}) {
    EXPECT_EQ((ModeStatistics{.played = example.played, .won = example.won}.WinRate()), example.rate)
        << example.won << " of " << example.played;
  }
}

struct RefusedCase {
  const char* name;
  json file;
};

class RefusedStatistics : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedStatistics, GiveNoValue) { EXPECT_FALSE(Statistics::FromJson(GetParam().file).has_value()); }

json WithDrawOne(json mode) {
  json file = Valid();
  file["drawOne"] = std::move(mode);
  return file;
}

// Each call builds a new valid file, so the removal touches no other case.
json Without(const char* mode, const char* key) {
  json file = Valid();
  file[mode].erase(key);
  return file;
}

json WithoutMode(const char* mode) {
  json file = Valid();
  file.erase(mode);
  return file;
}

// Takes the file by value and returns the changed copy. It serves for a whole file as well as for
// one mode, as both are objects.
json WithExtra(json file, const char* key) {
  file[key] = 1;
  return file;
}

// A count must be a whole number by type, so 5.0 is refused like 5.5. The case at 1 << 31 is one
// above the largest 32-bit number, and the largest unsigned 64-bit number would turn into -1 if it
// were simply converted to a signed type. The later cases use numbers that are valid alone but do
// not agree: current streak 3 over best 2, best streak 4 over 3 won, 3 won over 2 played, or a
// best time present without a win or missing with one.
INSTANTIATE_TEST_SUITE_P(
    Statistics, RefusedStatistics,
    ::testing::Values(RefusedCase{"NotAnObject", json::array({1, 2})}, RefusedCase{"Null", json(nullptr)},
                      RefusedCase{"NoDrawThree", WithoutMode("drawThree")},
                      RefusedCase{"AnUnknownDrawMode", WithExtra(Valid(), "drawTwo")},
                      RefusedCase{"AnUnknownCount", WithDrawOne(WithExtra(ModeJson(1, 0, 0, 0, nullptr), "lost"))},
                      RefusedCase{"AMissingCount", Without("drawOne", "currentStreak")},
                      RefusedCase{"AMissingBestTime", Without("drawThree", "bestTime")},
                      RefusedCase{"ACountAsText", WithDrawOne(ModeJson("5", 3, 1, 2, 95))},
                      RefusedCase{"ACountAsTruth", WithDrawOne(ModeJson(true, 0, 0, 0, nullptr))},
                      RefusedCase{"ACountWithAFraction", WithDrawOne(ModeJson(5.5, 3, 1, 2, 95))},
                      RefusedCase{"AWholeNumberWrittenAsAFloat", WithDrawOne(ModeJson(5.0, 3, 1, 2, 95))},
                      RefusedCase{"ANegativeCount", WithDrawOne(ModeJson(-1, 0, 0, 0, nullptr))},
                      RefusedCase{"ANegativeStreak", WithDrawOne(ModeJson(5, 3, -1, 2, 95))},
                      RefusedCase{"ANegativeBestTime", WithDrawOne(ModeJson(5, 3, 1, 2, -95))},
                      RefusedCase{"ACountTooLarge", WithDrawOne(ModeJson(std::int64_t{1} << 31, 0, 0, 0, nullptr))},
                      RefusedCase{"ACountBeyondSignedNumbers",
                                  WithDrawOne(ModeJson(std::numeric_limits<std::uint64_t>::max(), 0, 0, 0, nullptr))},
                      RefusedCase{"MoreWonThanPlayed", WithDrawOne(ModeJson(2, 3, 1, 2, 95))},
                      RefusedCase{"ABestStreakLongerThanTheGamesWon", WithDrawOne(ModeJson(5, 3, 1, 4, 95))},
                      RefusedCase{"ACurrentStreakLongerThanTheBest", WithDrawOne(ModeJson(5, 3, 3, 2, 95))},
                      RefusedCase{"WinsWithoutABestTime", WithDrawOne(ModeJson(5, 3, 1, 2, nullptr))},
                      RefusedCase{"ABestTimeWithoutAWin", WithDrawOne(ModeJson(5, 0, 0, 0, 95))},
                      RefusedCase{"AModeThatIsNoObject", WithDrawOne(json::array({5, 3, 1, 2, 95}))}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klondike
