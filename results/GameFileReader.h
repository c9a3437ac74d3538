#pragma once

#include <optional>
#include <utility>

#include "platform/Component.h"
#include "results/GameInProgress.h"

namespace klondike {

// Reads the game's own file when the scene is made. Its object is the scene's first, so that it
// reads before any other component's creation step: every component finds the file's settings and
// statistics in `GameFile` from its own creation on.
class GameFileReader : public platform::ComponentOf<GameFileReader> {
 public:
  void Awake() override;

  // The game in progress that the file held; the keeper takes it once.
  [[nodiscard]] std::optional<GameInProgress> TakeSavedGame() { return std::exchange(savedGame_, std::nullopt); }

 private:
  std::optional<GameInProgress> savedGame_;
};

}  // namespace klondike
