#pragma once

#include <cstdint>
#include <optional>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Files.h"
#include "results/GameFileFormat.h"

namespace klondike {

class Solitaire;
class UserInput;

// Keeps the game's own file: takes the game the reader found in it, resumes that game at launch,
// writes the game after every change of the table once its cards have come to rest, and at every
// orderly end of the application. Its object comes after the table's, the touch handler's and
// the clock's, so that it starts after them.
class GameFileKeeper : public platform::ComponentOf<GameFileKeeper> {
 public:
  // The next table to start resumes the saved game, if there is one; a plain launch sets it, and
  // runs with a fixed deal, seed or script only when asked, so that they stay repeatable. Cleared
  // once that table has started: a restart never resumes.
  static inline bool resumeAtLaunch = false;

  // Scene setting: the object of the scene's `GameFileReader`.
  platform::ObjectId reader = platform::kNoObject;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationLeaving() override;

  // A restart, a play-again or a draw-mode switch: the file keeps no game from now on, and this
  // scene, on its way out, writes no more.
  void StartAfresh();

  // Writes the file now, with the game on the table. The write after a move does not wait for
  // the disk, which would hold up the frame; the write at an end does.
  void Write(platform::Durability durability = platform::Durability::ThroughPowerLoss);
  // The settings or the statistics changed: the scene's keeper, if it has one, writes them now, so
  // that a run that ends without an orderly end keeps them.
  static void WriteChangeOf(platform::Scene& scene);

  // The game on the table as the file keeps it; none for a won game. A scene without the touch
  // handler keeps the game the file held.
  [[nodiscard]] std::optional<GameInProgress> CaptureGame() const;

 private:
  // Why the saved game is not resumed here, or nothing.
  [[nodiscard]] std::optional<std::string> WhyNotResumed(const GameInProgress& game) const;
  void Resume(const GameInProgress& game);
  void PlaceCards(const std::vector<CardPlace>& places) const;
  [[nodiscard]] bool CardsAtRest() const;
  [[nodiscard]] bool IsWon() const;
  // The game on the table without its history; none for a won game. Needs the touch handler.
  [[nodiscard]] std::optional<GameInProgress> CaptureTableState() const;
  // Brings the texts of the history's snapshots up to the history, encoding only those that
  // changed or were made since the last write.
  void EncodeNewSnapshots();

  Solitaire* table_ = nullptr;
  UserInput* handler_ = nullptr;
  // The game the file held when the scene was made: a scene without the touch handler keeps it.
  std::optional<GameInProgress> savedGame_;
  std::uint64_t writtenChanges_ = 0;
  // Which snapshots the history held when last written, and the text of each, as long as it is.
  std::vector<std::uint64_t> writtenSnapshots_;
  std::vector<std::string> historyTexts_;
  bool writing_ = true;
  // Whether the table's first write, made without the flush to disk, still waits for a write
  // that flushes.
  bool flushOwed_ = false;
};

}  // namespace klondike
