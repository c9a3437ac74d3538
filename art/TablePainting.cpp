#include "art/TablePainting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/CardShape.h"

namespace klondike::art {

namespace {

constexpr Color kOutlineWhite{1.0F, 1.0F, 1.0F, 0.45F};
constexpr Color kRingWhite{1.0F, 1.0F, 1.0F, 1.0F};
constexpr Color kPlaceFill{1.0F, 1.0F, 1.0F, 0.07F};
constexpr Color kMarkWhite{1.0F, 1.0F, 1.0F, 0.32F};
constexpr Color kFeltCentre{0.13F, 0.5F, 0.26F, 1.0F};
constexpr Color kFeltEdge{0.05F, 0.29F, 0.15F, 1.0F};
// How far the felt's grain lightens or darkens a pixel at most.
constexpr float kFeltGrain = 0.018F;

// A fixed pseudo-random value from -1 to 1 for each pixel, so the felt is the same every time.
[[nodiscard]] float GrainAt(int x, int y) {
  auto mixed = static_cast<std::uint32_t>(x) * 0x9E3779B1U ^ static_cast<std::uint32_t>(y) * 0x85EBCA77U;
  mixed ^= mixed >> 15;
  mixed *= 0x2C1B3C6DU;
  mixed ^= mixed >> 12;
  return static_cast<float>(mixed & 0xFFFFU) / 32767.5F - 1.0F;
}

[[nodiscard]] float PixelCentre(int index) { return static_cast<float>(index) + 0.5F; }

// A channel from 0 to 1 as a byte, rounded half up as the canvas rounds: a float below 256 plus
// a half is exact in double precision, so cutting off its fraction rounds it.
constexpr std::uint8_t kOpaque = 255;

[[nodiscard]] std::uint8_t FeltByte(float channel) {
  return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(std::clamp(channel, 0.0F, 1.0F) * 255.0F) + 0.5));
}

void PaintLetterMark(Canvas& canvas, Lettering& font, std::string_view letter) {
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
  const float headAngle = middleAngle + halfAperture;
  const Point outward{std::cos(headAngle), std::sin(headAngle)};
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

void PaintEmptyPlace(Canvas& canvas, Lettering& font, PlaceMark mark) {
  const Frame place = canvas.Whole();
  const float halfThickness = std::max(0.6F, place.width * 0.014F);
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

void PaintFocusRing(Canvas& canvas) {
  const Frame place = canvas.Whole();
  const float halfThickness = std::max(1.0F, place.width * 0.03F);
  const Frame ring = place.Inset(halfThickness);
  canvas.FillShape(
      place,
      [&](Point point) {
        return Outline(DistanceToRoundedBox(point, ring.Centre(), ring.HalfSize(), CornerRadiusOf(place)),
                       halfThickness);
      },
      kRingWhite);
}

Pixels PaintTableFelt(int width, int height) {
  Pixels felt(width, height);
  // The light's offset across depends on the column alone: worked out once a column.
  std::vector<float> fromLightX(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    fromLightX[static_cast<std::size_t>(x)] = (PixelCentre(x) / static_cast<float>(width) - 0.5F) * 2;
  }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* bytes = felt.Row(y);
    const float fromLightY = (PixelCentre(y) / static_cast<float>(height) - 0.42F) * 2;
    for (int x = 0; x < width; ++x, bytes += 4) {
      const float lightX = fromLightX[static_cast<std::size_t>(x)];
      // As Length() gives it, without the call.
      const float distance = std::sqrt(lightX * lightX + fromLightY * fromLightY);
      const float falloff = std::clamp(distance / std::numbers::sqrt2_v<float>, 0.0F, 1.0F);
      const Color colour = Mix(kFeltCentre, kFeltEdge, falloff * falloff * (3 - 2 * falloff));
      const float grain = 1.0F + GrainAt(x, y) * kFeltGrain;
      bytes[0] = FeltByte(colour.r * grain);
      bytes[1] = FeltByte(colour.g * grain);
      bytes[2] = FeltByte(colour.b * grain);
      bytes[3] = kOpaque;
    }
  }
  return felt;
}

}  // namespace klondike::art
