#pragma once

#include "platform/sdl/Canvas.h"
#include "platform/sdl/CardFaceName.h"
#include "platform/sdl/FontFace.h"

namespace platform::sdl {

// Paints the face of `face` over the whole canvas: the white card, the value and suit in the
// top-left corner and turned in the bottom-right, and the pips, the ace's large suit or the
// court design in the middle.
void PaintCardFace(Canvas& canvas, FontFace& font, CardFace face);

}  // namespace platform::sdl
