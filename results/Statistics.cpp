/*
 * Keeps one set of counts for each draw mode and converts both to and from JSON. A game is
 * expected to go through CountPlayed first and then at most one of CountWon and CountLost.
 * CountWon does not raise the played count itself, so a win counted alone could leave more games
 * won than played, which FromJson refuses. Reading is all or nothing: one wrong key, number or
 * relation in either mode gives no statistics.
 */
#include "results/Statistics.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace klondike {
namespace {

using nlohmann::json;

constexpr std::int32_t kMostCount = std::numeric_limits<std::int32_t>::max();
constexpr std::string_view kDrawOneKey = "drawOne";
constexpr std::string_view kDrawThreeKey = "drawThree";
constexpr std::array<std::string_view, 5> kModeKeys{"played", "won", "currentStreak", "bestStreak", "bestTime"};

// A count that has reached the largest number the file holds stays there.
void CountOne(std::int32_t& count) {
  if (count < kMostCount) {
    ++count;
  }
}

// A best time that does not exist is written as null and not left out, because ModeFromJson wants
// all five keys.
json ModeToJson(const ModeStatistics& mode) {
  return {{"played", mode.played},
          {"won", mode.won},
          {"currentStreak", mode.currentStreak},
          {"bestStreak", mode.bestStreak},
          {"bestTime", mode.bestTime.has_value() ? json(*mode.bestTime) : json(nullptr)}};
}

// A whole number from 0 to the largest count; a float, a text or a truth value is none.
std::optional<std::int32_t> CountFromJson(const json& value) {
  // The library also reports unsigned numbers as integers, so they are taken first. The comparison
  // is made in 64 bits before the narrowing cast: 2147483648 is refused and does not wrap to a
  // negative count.
  if (value.is_number_unsigned()) {
    const auto count = value.get<std::uint64_t>();
    return count <= static_cast<std::uint64_t>(kMostCount) ? std::optional(static_cast<std::int32_t>(count))
                                                            : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto count = value.get<std::int64_t>();
    return count >= 0 && count <= kMostCount ? std::optional(static_cast<std::int32_t>(count)) : std::nullopt;
  }
  return std::nullopt;
}

bool HasExactlyKeys(const json& object, const auto& keys) {
  // Keys in an object are unique, so an equal size with every wanted key present leaves no room
  // for an unknown one.
  if (!object.is_object() || object.size() != keys.size()) {
    return false;
  }
  return std::all_of(keys.begin(), keys.end(), [&object](std::string_view key) { return object.contains(key); });
}

// For example, 5 played, 2 won and a best streak of 3 is refused, as a streak cannot be longer
// than the games won.
bool IsConsistent(const ModeStatistics& mode) {
  return mode.won <= mode.played && mode.bestStreak <= mode.won && mode.currentStreak <= mode.bestStreak &&
         mode.bestTime.has_value() == (mode.won > 0);
}

std::optional<ModeStatistics> ModeFromJson(const json& object) {
  // This check has to come first: the object is const, and looking up an absent key with [] on a
  // const object is undefined in the library.
  if (!HasExactlyKeys(object, kModeKeys)) {
    return std::nullopt;
  }
  const std::optional<std::int32_t> played = CountFromJson(object["played"]);
  const std::optional<std::int32_t> won = CountFromJson(object["won"]);
  const std::optional<std::int32_t> currentStreak = CountFromJson(object["currentStreak"]);
  const std::optional<std::int32_t> bestStreak = CountFromJson(object["bestStreak"]);
  const json& bestTimeValue = object["bestTime"];
  const std::optional<std::int32_t> bestTime = CountFromJson(bestTimeValue);
  // For the best time, null stands for no win yet; any other value that is not a valid count
  // refuses the whole mode.
  if (!played || !won || !currentStreak || !bestStreak || (!bestTime && !bestTimeValue.is_null())) {
    return std::nullopt;
  }
  const ModeStatistics mode{.played = *played,
                            .won = *won,
                            .currentStreak = *currentStreak,
                            .bestStreak = *bestStreak,
                            .bestTime = bestTime};
  return IsConsistent(mode) ? std::optional(mode) : std::nullopt;
}

}  // namespace

std::optional<std::int32_t> ModeStatistics::WinRate() const {
  if (played == 0) {
    return std::nullopt;
  }
  // Rounded to the nearest whole per cent, a half up.
  const std::int64_t doubled = 200LL * won + played;
  // With 2 of 3 games won this is (400 + 3) / 6 = 67; with 1 of 8, (200 + 8) / 16 = 13, from 12.5.
  // The 64-bit type is needed because 200 times a large count does not fit in 32 bits.
  return static_cast<std::int32_t>(doubled / (2LL * played));
}

void Statistics::CountPlayed(std::int32_t drawMode) { CountOne(Mode(drawMode).played); }

void Statistics::CountWon(std::int32_t drawMode, std::int32_t seconds) {
  ModeStatistics& mode = Mode(drawMode);
  CountOne(mode.won);
  CountOne(mode.currentStreak);
  // The current streak is raised before this comparison, so a win that extends the longest streak
  // counts towards it at once.
  mode.bestStreak = std::max(mode.bestStreak, mode.currentStreak);
  // A negative time becomes 0, since FromJson would refuse a negative best time when the
  // statistics are read back.
  const std::int32_t time = std::max(seconds, 0);
  mode.bestTime = mode.bestTime.has_value() ? std::min(*mode.bestTime, time) : time;
}

void Statistics::CountLost(std::int32_t drawMode) { Mode(drawMode).currentStreak = 0; }

void Statistics::Reset() { *this = Statistics{}; }

const ModeStatistics& Statistics::Of(std::int32_t drawMode) const { return drawMode == 3 ? drawThree_ : drawOne_; }

ModeStatistics& Statistics::Mode(std::int32_t drawMode) { return drawMode == 3 ? drawThree_ : drawOne_; }

json Statistics::ToJson() const {
  json object = json::object();
  object[kDrawOneKey] = ModeToJson(drawOne_);
  object[kDrawThreeKey] = ModeToJson(drawThree_);
  return object;
}

std::optional<Statistics> Statistics::FromJson(const json& object) {
  if (!HasExactlyKeys(object, std::array{kDrawOneKey, kDrawThreeKey})) {
    return std::nullopt;
  }
  const std::optional<ModeStatistics> drawOne = ModeFromJson(object[kDrawOneKey]);
  const std::optional<ModeStatistics> drawThree = ModeFromJson(object[kDrawThreeKey]);
  if (!drawOne || !drawThree) {
    return std::nullopt;
  }
  Statistics statistics;
  statistics.drawOne_ = *drawOne;
  statistics.drawThree_ = *drawThree;
  return statistics;
}

}  // namespace klondike
