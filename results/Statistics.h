#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace klondike {

// One draw mode's count of whole games.
struct ModeStatistics {
  std::int32_t played = 0;
  std::int32_t won = 0;
  std::int32_t currentStreak = 0;
  std::int32_t bestStreak = 0;
  // The shortest won game in seconds; none before the first win.
  std::optional<std::int32_t> bestTime;

  // The share of the games played that were won, in whole per cent; none before the first game.
  [[nodiscard]] std::optional<std::int32_t> WinRate() const;

  bool operator==(const ModeStatistics&) const = default;
};

// The games played and won in each draw mode, with the winning streaks and the best time.
// A draw mode other than three counts as draw one, as the game plays it.
class Statistics {
 public:
  // A game counts as played once its first move is made.
  void CountPlayed(std::int32_t drawMode);
  // A won game, counted as played before.
  void CountWon(std::int32_t drawMode, std::int32_t seconds);
  // A game played and left unfinished for a new one: it ends the current streak.
  void CountLost(std::int32_t drawMode);
  void Reset();

  [[nodiscard]] const ModeStatistics& Of(std::int32_t drawMode) const;

  [[nodiscard]] nlohmann::json ToJson() const;
  // No value unless the object holds exactly both draw modes' counts, each a whole number that
  // is not negative, with no more games won than played, no longer a streak than the games won
  // and a best time exactly when a game was won.
  [[nodiscard]] static std::optional<Statistics> FromJson(const nlohmann::json& object);

  bool operator==(const Statistics&) const = default;

 private:
  [[nodiscard]] ModeStatistics& Mode(std::int32_t drawMode);

  ModeStatistics drawOne_;
  ModeStatistics drawThree_;
};

}  // namespace klondike
