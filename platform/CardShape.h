#pragma once

#include "platform/Color.h"
#include "platform/Canvas.h"

namespace platform {

// The rounded rectangle of a card filling `card`, and the card blank: a face colour inside a
// thin border. Every card picture shares these, so all of them line up when stacked.
[[nodiscard]] float CornerRadiusOf(Frame card);
[[nodiscard]] float BorderThicknessOf(Frame card);
[[nodiscard]] float DistanceToCard(Frame card, Point point);
void PaintCardBlank(Canvas& canvas, Frame card, Color face, Color border);

}  // namespace platform
