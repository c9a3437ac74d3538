#pragma once

#include "undo/Move.h"

namespace klondike {

class Solitaire;

// Captures the whole table: copies of its piles, draw groups and counters, the face-up flag of
// every column card object and the foundation anchors' records. Writes nothing on the table.
[[nodiscard]] Move CaptureTable(const Solitaire& table);

// Gives the table copies of a snapshot's piles, draw groups and counters; the snapshot stays
// as it is. Card objects and anchors are left to the rebuild.
void RestoreTable(Solitaire& table, const Move& snapshot);

}  // namespace klondike
