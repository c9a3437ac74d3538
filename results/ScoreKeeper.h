#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Task.h"
#include "results/Statistics.h"

namespace platform {
class Animator;
}

namespace klondike {

class Solitaire;

// Keeps the best times and the statistics, shows them on the score panel and finds the win: the
// game is won when the four foundation anchors' values add up to more than 51, all four kings.
class ScoreKeeper : public platform::ComponentOf<ScoreKeeper> {
 public:
  ~ScoreKeeper() override;

  // How many of the smallest best times the game keeps: the score panel shows the first few, and
  // a save file may hold a quarter of a million.
  static constexpr std::size_t kKeptBestTimes = 100;

  // The registered score keeper of the loaded scene; none once it has gone with its scene.
  static inline ScoreKeeper* instance = nullptr;
  // The first launch is still under way.
  static inline bool firstTime = true;
  // Every move goes through here: the first one of a game counts it as played.
  static void CountMove();

  void Awake() override;
  // Settings changed since the last save (the sound, the consent) would be lost with the run.
  void OnApplicationLeaving() override;

  void LoadScores();
  // Puts the best times in ascending order and keeps only the `kKeptBestTimes` smallest.
  void sortScores();
  void SetScorePanel();
  void SetStatisticsPanel() const;
  [[nodiscard]] bool hasWon() const;
  void Won();
  void SaveScore();

  // A move has been made and the game is not won: a new game would leave it unfinished.
  [[nodiscard]] bool IsGameInProgress() const;
  // A game in progress is counted as lost; a new game is about to be dealt.
  void CountUnfinishedGameAsLost();
  // Clears the statistics; a game in progress counts afresh as played.
  void ResetStatistics();
  // A resumed game had its first move before the launch, and was counted as played then.
  void MarkCountedAsPlayed(std::int32_t drawMode);
  [[nodiscard]] bool IsCountedAsPlayed() const { return countedDrawMode_.has_value(); }

  // Scene settings.
  std::vector<platform::ObjectId> placeNumbers;
  std::vector<platform::ObjectId> scorePanels;
  // Each draw mode's statistics cells, in the order of the panel's rows: played, won, win rate,
  // current streak, best streak, best time.
  std::vector<platform::ObjectId> drawOneStatistics;
  std::vector<platform::ObjectId> drawThreeStatistics;
  platform::ObjectId winPanel = platform::kNoObject;
  platform::ObjectId winPanelTimer = platform::kNoObject;
  platform::AudioClip tada;

  // The best times in seconds, ascending, at most `kKeptBestTimes` of them.
  std::vector<std::int32_t> time;
  Solitaire* solitaire = nullptr;

 private:
  [[nodiscard]] platform::Task checkWon();
  void SetText(platform::ObjectId object, const std::string& text) const;

  void CountFirstMove();
  void SetStatisticsColumn(const std::vector<platform::ObjectId>& cells, const ModeStatistics& mode) const;

  platform::Animator* anim_ = nullptr;
  bool isDirty_ = false;
  // The draw mode this game was counted as played in, once its first move is made: a switch of
  // the draw mode changes the mode before the game is left.
  std::optional<std::int32_t> countedDrawMode_;
};

}  // namespace klondike
