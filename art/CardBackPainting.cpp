/*
 * Paints the card back and the stock pile as layers, from the back to the front, on a canvas
 * measured in pixels. Each shape is a function giving a point's distance to an edge, negative
 * inside, so adding to a distance shrinks the shape and Outline turns it into a line. PaintStock
 * lays down blank cards first and then calls PaintCardBack for the top one.
 */
#include "art/CardBackPainting.h"

#include <cmath>
#include <numbers>

#include "platform/CardShape.h"

namespace klondike::art {

namespace {

constexpr Color kRimWhite{0.97F, 0.97F, 0.98F, 1.0F};
constexpr Color kBorderGrey{0.45F, 0.47F, 0.52F, 1.0F};
constexpr Color kFieldBlue{0.07F, 0.17F, 0.45F, 1.0F};
constexpr Color kFieldCentreBlue{0.11F, 0.25F, 0.6F, 1.0F};
constexpr Color kLatticeBlue{0.3F, 0.47F, 0.82F, 1.0F};
constexpr Color kFrameLight{0.78F, 0.85F, 1.0F, 1.0F};

constexpr float kRimAcross = 0.06F;
constexpr float kLatticeCellsAcross = 7.0F;
constexpr int kStockEdgesShown = 2;
constexpr float kStockEdgeAcross = 0.022F;

// The field's colour at a point: brighter towards the middle, crossed by diagonal lines.
[[nodiscard]] Color FieldColourAt(Frame field, Point point) {
  const Point centre = field.Centre();
  const Point fromCentre = point - centre;
  const float spacing = field.width / kLatticeCellsAcross;
  // Both sums count line spacings from the centre along one diagonal, so a lattice line runs
  // wherever one is a whole number. Dividing by the root of two turns the gap along x into a
  // perpendicular distance. With a field 70 wide the spacing is 10, and a point 5 to the right of
  // the centre gives 0.5 * 10 / 1.414, about 3.5 pixels.
  const float rising = (fromCentre.x + fromCentre.y) / spacing;
  const float falling = (fromCentre.x - fromCentre.y) / spacing;
  const float nearestLine =
      std::min(std::abs(rising - std::round(rising)), std::abs(falling - std::round(falling))) * spacing /
      std::numbers::sqrt2_v<float>;
  // The floor of 0.45 takes over on fields narrower than 37.5 pixels, where the lines would
  // otherwise fade away.
  const float halfThickness = std::max(0.45F, field.width * 0.012F);
  // The glow is 1 at the centre, 0.2 at the middle of each side and clamped to 0 in the corners.
  const float glow =
      std::clamp(1.0F - Length({fromCentre.x / field.width, fromCentre.y / field.height}) * 1.6F, 0.0F, 1.0F);
  return Mix(Mix(kFieldBlue, kFieldCentreBlue, glow), kLatticeBlue, CoverageOf(nearestLine - halfThickness));
}

void PaintLozenge(Canvas& canvas, Frame field) {
  const Point centre = field.Centre();
  const Point halfSize{field.width * 0.2F, field.width * 0.28F};
  const float line = std::max(0.5F, field.width * 0.014F);
  canvas.FillShape(
      Frame::Around(centre, halfSize),
      [&](Point point) { return DistanceToRhombus(point, centre, halfSize); }, kFieldBlue);
  canvas.FillShape(
      Frame::Around(centre, halfSize),
      [&](Point point) { return Outline(DistanceToRhombus(point, centre, halfSize * 0.86F), line); },
      kFrameLight);
  canvas.FillShape(
      Frame::Around(centre, halfSize),
      [&](Point point) { return DistanceToRhombus(point, centre, halfSize * 0.45F); }, kLatticeBlue);
}

}  // namespace

void PaintCardBack(Canvas& canvas, Frame card) {
  PaintCardBlank(canvas, card, kRimWhite, kBorderGrey);
  const float rim = card.width * kRimAcross;
  const Frame field = card.Inset(rim);
  const float fieldRadius = std::max(0.0F, CornerRadiusOf(card) - rim * 0.6F);
  const auto fieldShape = [&](Point point) {
    return DistanceToRoundedBox(point, field.Centre(), field.HalfSize(), fieldRadius);
  };
  canvas.FillShape(field, fieldShape, [&](Point point) { return FieldColourAt(field, point); });
  const float line = std::max(0.5F, card.width * 0.01F);
  // Adding 4% of the field's width to the distance moves the line that far inside the field's
  // edge.
  canvas.FillShape(
      field, [&](Point point) { return Outline(fieldShape(point) + field.width * 0.04F, line); },
      kFrameLight);
  PaintLozenge(canvas, field);
}

void PaintStock(Canvas& canvas) {
  const Frame whole = canvas.Whole();
  const float step = std::max(1.0F, whole.width * kStockEdgeAcross);
  const float shrink = step * kStockEdgesShown;
  // The farthest card comes first so that nearer ones cover it. On a canvas 200 wide the step is
  // 4.4 and each card is 191.2 wide, so the one at offset 8.8 ends exactly at the right edge.
  for (int edge = kStockEdgesShown; edge > 0; --edge) {
    const float offset = step * static_cast<float>(edge);
    PaintCardBlank(canvas, {offset, offset, whole.width - shrink, whole.height - shrink}, kRimWhite,
                   kBorderGrey);
  }
  PaintCardBack(canvas, {0, 0, whole.width - shrink, whole.height - shrink});
}

}  // namespace klondike::art
