#pragma once

#include <optional>
#include <string>

#include "solver/Position.h"
#include "undo/Move.h"

namespace klondike {

// The solver's position of a table snapshot, played in this draw mode: the columns with their
// face-down cards, the foundations, and the stock's cycle as the table holds it (the groups
// still to draw, the waste, and in draw three the cards set aside). A column's last card counts
// as face up, since the player may turn it at any time. None for a snapshot that holds a name
// that is no card or a pile no table holds.
[[nodiscard]] std::optional<solver::Position> PositionOfSnapshot(const Move& snapshot, int drawMode);

// The move that led from one snapshot to the next, in words: "the 7 of hearts onto the 8 of
// spades", "the king of clubs to an empty column", "the ace of spades to its foundation", "a draw
// from the stock", "the waste turned over", "the 9 of diamonds turned face up".
[[nodiscard]] std::string DescribeMoveBetween(const Move& before, const Move& after);

// "the 7 of hearts", "the queen of spades"; the name itself for one that is no card.
[[nodiscard]] std::string CardInWords(const std::string& name);

}  // namespace klondike
