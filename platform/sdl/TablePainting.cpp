/*
 * Paints an empty card place and the table's felt, taking nearly all measures as fractions of the
 * canvas so that a picture keeps its look at different sizes. Shapes are given to FillShape as
 * functions from a point to a signed distance, negative inside, together with a colour or a
 * function that yields one for each point. An empty place is built in layers, fill, outline and
 * then mark, and the translucent whites add up where they overlap.
 */
#include "platform/sdl/TablePainting.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/sdl/CardShape.h"

namespace platform::sdl {

namespace {

constexpr Color kOutlineWhite{1.0F, 1.0F, 1.0F, 0.45F};
constexpr Color kPlaceFill{1.0F, 1.0F, 1.0F, 0.07F};
constexpr Color kMarkWhite{1.0F, 1.0F, 1.0F, 0.32F};
constexpr Color kFeltCentre{0.13F, 0.5F, 0.26F, 1.0F};
constexpr Color kFeltEdge{0.05F, 0.29F, 0.15F, 1.0F};
// How far the felt's grain lightens or darkens a pixel at most.
constexpr float kFeltGrain = 0.018F;

// A fixed pseudo-random value from -1 to 1 for each pixel, so the felt is the same every time.
[[nodiscard]] float GrainAt(Point point) {
  // Cutting the coordinates to whole numbers gives every point within a pixel the same grain; the
  // unsigned arithmetic wraps round on overflow, which the mixing relies on.
  auto mixed = static_cast<std::uint32_t>(static_cast<int>(point.x)) * 0x9E3779B1U ^
               static_cast<std::uint32_t>(static_cast<int>(point.y)) * 0x85EBCA77U;
  mixed ^= mixed >> 15;
  mixed *= 0x2C1B3C6DU;
  mixed ^= mixed >> 12;
  // The low 16 bits become the range: 0 gives -1 and 65535 gives 65535 / 32767.5 - 1 = 1.
  return static_cast<float>(mixed & 0xFFFFU) / 32767.5F - 1.0F;
}

void PaintLetterMark(Canvas& canvas, FontFace& font, std::string_view letter) {
  const Frame place = canvas.Whole();
  const TextImage text = font.Render(letter, place.height * 0.3F, place.width * 0.7F);
  const Point centre = place.Centre();
  canvas.BlendImage(text.coverage,
                    static_cast<int>(std::lround(centre.x - static_cast<float>(text.coverage.width) / 2)),
                    static_cast<int>(std::lround(centre.y - static_cast<float>(text.coverage.height) / 2)),
                    kMarkWhite, Orientation::Upright);
}

// A circular arrow running clockwise round the middle of the place, its head at the top.
void PaintRecycleMark(Canvas& canvas) {
  const Frame place = canvas.Whole();
  const Point centre = place.Centre();
  const float radius = place.width * 0.24F;
  const float halfThickness = place.width * 0.045F;
  constexpr float middleAngle = 3 * std::numbers::pi_v<float> / 4;
  constexpr float halfAperture = 2.45F;
  // Angles grow clockwise because y points down. The arc reaches 2.45 to either side of 2.36, so
  // it ends at about 4.81, just past the top, and leaves its gap at the upper right.
  const float headAngle = middleAngle + halfAperture;
  const Point outward{std::cos(headAngle), std::sin(headAngle)};
  // The outward direction turned a quarter clockwise, so the tip points onward along the circle;
  // swapping the signs would make the arrow run backwards.
  const Point along{-outward.y, outward.x};
  const Point headBase = centre + outward * radius;
  const Point tip = headBase + along * (place.width * 0.13F);
  const Point inner = headBase - outward * (place.width * 0.11F);
  const Point outer = headBase + outward * (place.width * 0.11F);
  canvas.FillShape(
      place,
      [&](Point point) {
        return Unite(DistanceToArc(point, centre, radius, middleAngle, halfAperture, halfThickness),
                     DistanceToTriangle(point, tip, inner, outer));
      },
      kMarkWhite);
}

}  // namespace

void PaintEmptyPlace(Canvas& canvas, FontFace& font, PlaceMark mark) {
  const Frame place = canvas.Whole();
  // The line scales with the place, 1.4 for a width of 100, but stops thinning below a width of
  // about 43.
  const float halfThickness = std::max(0.6F, place.width * 0.014F);
  // The line straddles this frame's edge, so insetting by half its thickness keeps its outer side
  // within the canvas.
  const Frame outline = place.Inset(halfThickness);
  const auto shape = [&](Point point) {
    return DistanceToRoundedBox(point, outline.Centre(), outline.HalfSize(), CornerRadiusOf(place));
  };
  canvas.FillShape(place, shape, kPlaceFill);
  canvas.FillShape(
      place, [&](Point point) { return Outline(shape(point), halfThickness); }, kOutlineWhite);
  switch (mark) {
    case PlaceMark::Ace: PaintLetterMark(canvas, font, "A"); break;
    case PlaceMark::King: PaintLetterMark(canvas, font, "K"); break;
    case PlaceMark::Recycle: PaintRecycleMark(canvas); break;
  }
}

void PaintTableFelt(Canvas& canvas) {
  const Frame table = canvas.Whole();
  canvas.FillShape(
      table, [](Point) { return -1.0F; },
      [&](Point point) {
        // The light sits midway across and 42% of the way down. The lower corners are at (±1,
        // 1.16), about 1.08 after the division by the square root of 2, hence the clamp.
        const Point fromLight{(point.x / table.width - 0.5F) * 2, (point.y / table.height - 0.42F) * 2};
        const float falloff = std::clamp(Length(fromLight) / std::numbers::sqrt2_v<float>, 0.0F, 1.0F);
        // The smoothstep curve flattens at both ends, so neither the bright middle nor the dark
        // rim shows a visible ring: 0.25 gives 0.16 and 0.5 gives 0.5.
        const Color felt = Mix(kFeltCentre, kFeltEdge, falloff * falloff * (3 - 2 * falloff));
        const float grain = 1.0F + GrainAt(point) * kFeltGrain;
        return Color{felt.r * grain, felt.g * grain, felt.b * grain, 1.0F};
      });
}

}  // namespace platform::sdl
