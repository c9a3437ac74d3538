#pragma once

#include "solver/Position.h"

namespace klondike::solver {

// Whether some card of the position can never go up, so that the position cannot be won,
// shown without searching it: what each card needs before it can first leave its place, be
// uncovered, go up or come down, taken as the least set of such events that holds every event
// whose needs it holds. The order of events and the competition between cards are left out,
// so the set holds every event of every line from the position, and more: a card whose going
// up is not in it goes up in no line. One competition is weighed: two cards of one value and
// colour that both need the one card taking them that either can reach, while neither can
// leave it again before the other has moved. False says nothing.
[[nodiscard]] bool SomeCardCanNeverGoUp(const Position& position);

}  // namespace klondike::solver
