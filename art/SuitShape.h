#pragma once

#include "art/CardFace.h"
#include "art/Painting.h"

namespace klondike::art {

// The signed distance to a suit symbol one unit wide, centred on the origin with y downwards;
// every symbol fits within half a unit across and 0.6 units up and down of its centre.
[[nodiscard]] float DistanceToSuit(Suit suit, Point point);

// Paints a suit symbol `size` pixels wide centred on `centre`, turned half a turn for the
// lower half of a double-ended design.
void PaintSuit(Canvas& canvas, Suit suit, Point centre, float size, Orientation orientation, Color colour);

}  // namespace klondike::art
