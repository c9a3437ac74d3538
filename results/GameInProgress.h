#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Vector3.h"
#include "undo/Move.h"

namespace klondike {

// Where a card object lay when the game was written.
struct CardPlace {
  std::string name;
  platform::Vector3 position;

  friend bool operator==(const CardPlace& place, const CardPlace& other) = default;
};

// Everything that brings a game back as it was left: the table as a snapshot, the whole undo
// history, where each card object lay and the clock's elapsed time.
struct GameInProgress {
  std::int32_t drawMode = 1;
  Move table;
  bool stockShown = true;
  // Cards that were moving or held by a finger when the game was written have no place here:
  // the rebuild lays them where they were going.
  std::vector<CardPlace> cardPlaces;
  std::vector<Move> history;
  double elapsedSeconds = 0;
  // The touch handler's flags: moves slide into place, auto-complete has begun.
  bool movesSlide = false;
  bool autoCompleteHasStarted = false;
  // The game's first move has counted it as played, even when undone since: leaving it counts it
  // as lost.
  bool countedAsPlayed = false;
};

}  // namespace klondike
