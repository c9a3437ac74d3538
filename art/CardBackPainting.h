#pragma once

#include "art/Painting.h"

namespace klondike::art {

// Paints the back of a card filling `card`: a white rim round a deep blue field with a lattice,
// a light frame line and a lozenge in the middle.
void PaintCardBack(Canvas& canvas, Frame card);

// Paints the face-down stock over the whole canvas: a card back with the edges of two more
// cards showing below and to the right of it.
void PaintStock(Canvas& canvas);

}  // namespace klondike::art
