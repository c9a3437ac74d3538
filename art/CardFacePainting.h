#pragma once

#include "art/CardFace.h"
#include "art/Painting.h"

namespace klondike::art {

// Paints the face of `face` over the whole canvas: the white card, the value and suit in the
// top-left corner and turned in the bottom-right, and the pips, the ace's large suit or the
// court design in the middle.
void PaintCardFace(Canvas& canvas, Lettering& font, CardFace face);

}  // namespace klondike::art
