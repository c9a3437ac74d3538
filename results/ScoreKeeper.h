#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Task.h"

namespace platform {
class Animator;
}

namespace klondike {

class Solitaire;

// Keeps the best times, shows them on the score panel and finds the win: the game is won when
// the four foundation anchors' values add up to more than 51, all four kings.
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

  void Awake() override;
  // Settings changed since the last save (the sound, the consent) would be lost with the run.
  void OnApplicationLeaving() override;

  void LoadScores();
  // Puts the best times in ascending order and keeps only the `kKeptBestTimes` smallest.
  void sortScores();
  void SetScorePanel();
  [[nodiscard]] bool hasWon() const;
  void Won();
  void SaveScore();

  // Scene settings.
  std::vector<platform::ObjectId> placeNumbers;
  std::vector<platform::ObjectId> scorePanels;
  platform::ObjectId winPanel = platform::kNoObject;
  platform::ObjectId winPanelTimer = platform::kNoObject;
  platform::AudioClip tada;

  // The best times in seconds, ascending, at most `kKeptBestTimes` of them.
  std::vector<std::int32_t> time;
  Solitaire* solitaire = nullptr;

 private:
  [[nodiscard]] platform::Task checkWon();
  void SetText(platform::ObjectId object, const std::string& text) const;

  platform::Animator* anim_ = nullptr;
  bool isDirty_ = false;
};

}  // namespace klondike
