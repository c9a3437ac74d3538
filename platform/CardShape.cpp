/*
 * Derives a card's corner radius and border from its shorter side, so both scale with the picture.
 * The blank is two fills: the whole card in the border colour, then the inset face over it.
 */
#include "platform/CardShape.h"

#include <algorithm>

namespace platform {

namespace {

constexpr float kCornerRadiusShare = 0.075F;
constexpr float kBorderShare = 0.012F;

}  // namespace

float CornerRadiusOf(Frame card) { return std::min(card.width, card.height) * kCornerRadiusShare; }

float BorderThicknessOf(Frame card) {
  return std::max(1.0F, std::min(card.width, card.height) * kBorderShare);
}

float DistanceToCard(Frame card, Point point) {
  return DistanceToRoundedBox(point, card.Centre(), card.HalfSize(), CornerRadiusOf(card));
}

void PaintCardBlank(Canvas& canvas, Frame card, Color face, Color border) {
  const Frame inner = card.Inset(BorderThicknessOf(card));
  // Less the border, the corner keeps an even rim: 200 by 300 gives 15 - 2.4 = 12.6.
  const float innerRadius = std::max(0.0F, CornerRadiusOf(card) - BorderThicknessOf(card));
  canvas.FillShape(
      card, [&](Point point) { return DistanceToCard(card, point); }, border);
  canvas.FillShape(
      inner,
      [&](Point point) { return DistanceToRoundedBox(point, inner.Centre(), inner.HalfSize(), innerRadius); },
      face);
}

}  // namespace platform
