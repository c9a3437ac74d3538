#pragma once

#include "platform/sdl/Canvas.h"
#include "platform/sdl/FontFace.h"

namespace platform::sdl {

// What marks an empty place on the table, inside its translucent outline.
enum class PlaceMark {
  Ace,      // a foundation, built from the ace
  King,     // a column, which only a king may fill
  Recycle,  // the stock, which a tap turns over from the waste
};

// Paints the outline of an empty place over the whole canvas.
void PaintEmptyPlace(Canvas& canvas, FontFace& font, PlaceMark mark);

// Paints the green felt of the table over the whole canvas.
void PaintTableFelt(Canvas& canvas);

}  // namespace platform::sdl
