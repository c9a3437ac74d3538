#pragma once

#include "art/Painting.h"

namespace klondike::art {

// What marks an empty place on the table, inside its translucent outline.
enum class PlaceMark {
  Ace,      // a foundation, built from the ace
  King,     // a column, which only a king may fill
  Recycle,  // the stock, which a tap turns over from the waste
};

// Paints the outline of an empty place over the whole canvas.
void PaintEmptyPlace(Canvas& canvas, Lettering& font, PlaceMark mark);

// The keyboard's focus ring over the whole canvas: a firm white outline along a card's rounded
// edge, to be tinted, with nothing inside it, so that the card it marks shows through.
void PaintFocusRing(Canvas& canvas);

// The green felt of the table. It covers the whole screen with one opaque colour a pixel, so it
// is written straight into the pixels, without a canvas to blend in: the first frame waits for it.
[[nodiscard]] platform::Pixels PaintTableFelt(int width, int height);

}  // namespace klondike::art
