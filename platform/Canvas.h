#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/Color.h"
#include "platform/Pixels.h"
#include "platform/SignedDistance.h"

namespace platform {

// A rectangle on a canvas in pixels.
struct Frame {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;

  // The point at the given fractions of the width and the height.
  [[nodiscard]] Point At(float across, float down) const {
    return {left + width * across, top + height * down};
  }
  [[nodiscard]] Point Centre() const { return At(0.5F, 0.5F); }
  [[nodiscard]] Point HalfSize() const { return {width / 2, height / 2}; }
  [[nodiscard]] Frame Inset(float margin) const {
    return {left + margin, top + margin, width - 2 * margin, height - 2 * margin};
  }
  [[nodiscard]] static Frame Around(Point centre, Point halfSize) {
    return {centre.x - halfSize.x, centre.y - halfSize.y, 2 * halfSize.x, 2 * halfSize.y};
  }
};

// How a double-ended design is drawn: as laid out, or turned half a turn.
enum class Orientation { Upright, Turned };

// How much of each pixel a mark covers, from 0 to 1, such as a line of rendered text.
struct CoverageImage {
  int width = 0;
  int height = 0;
  std::vector<float> values;

  [[nodiscard]] float At(int x, int y) const { return values[static_cast<std::size_t>(y * width + x)]; }
};

// A picture being painted: premultiplied colour in floating point, so that many translucent
// layers blend without banding, turned into bytes at the end. Shapes are given as
// signed distances in pixels; one sample at each pixel centre, with the distance turned into
// coverage, anti-aliases every edge.
class Canvas {
 public:
  explicit Canvas(int width, int height);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] Frame Whole() const {
    return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  }

  // Blends `paint` (a colour, or a function from a point to a colour) over the pixels inside
  // the shape whose signed distance `distance` gives. Only pixels within `bounds` are visited,
  // so the bounds must hold the whole shape.
  template <typename Distance, typename Paint>
  void FillShape(Frame bounds, const Distance& distance, const Paint& paint);

  // Blends `colour` by the coverage of `image` with its top-left pixel at (left, top); turned,
  // the image is drawn half a turn round within the same rectangle.
  void BlendImage(const CoverageImage& image, int left, int top, Color colour, Orientation orientation);

  // The painting as bytes, its colours no longer premultiplied.
  [[nodiscard]] Pixels ToPixels() const;

 private:
  struct PixelRange {
    int firstX = 0;
    int endX = 0;
    int firstY = 0;
    int endY = 0;
  };

  [[nodiscard]] PixelRange PixelsWithin(Frame bounds) const;
  void Blend(int x, int y, Color colour, float coverage);

  int width_ = 0;
  int height_ = 0;
  std::vector<float> pixels_;
};

// The colour `share` of the way from `from` to `to`.
[[nodiscard]] inline Color Mix(Color from, Color to, float share) {
  return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
          from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share};
}

// Fills a shape drawn in units of `size` pixels around `centre`, turned half a turn about the
// centre when asked; the shape must lie within `halfExtent` units of its centre.
template <typename Distance, typename Paint>
void FillPlacedShape(Canvas& canvas, Point centre, float size, Point halfExtent, Orientation orientation,
                     const Distance& distanceInUnits, const Paint& paint) {
  const float direction = orientation == Orientation::Turned ? -1.0F : 1.0F;
  const Frame bounds = Frame::Around(centre, halfExtent * size).Inset(-1);
  canvas.FillShape(
      bounds, [&](Point pixel) { return distanceInUnits((pixel - centre) * (direction / size)) * size; },
      paint);
}

[[nodiscard]] inline float CoverageOf(float distance) { return std::clamp(0.5F - distance, 0.0F, 1.0F); }

template <typename Distance, typename Paint>
void Canvas::FillShape(Frame bounds, const Distance& distance, const Paint& paint) {
  const PixelRange range = PixelsWithin(bounds);
  for (int y = range.firstY; y < range.endY; ++y) {
    for (int x = range.firstX; x < range.endX; ++x) {
      const Point centre{static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F};
      const float coverage = CoverageOf(distance(centre));
      if (coverage <= 0) {
        continue;
      }
      if constexpr (std::is_invocable_r_v<Color, Paint, Point>) {
        Blend(x, y, paint(centre), coverage);
      } else {
        Blend(x, y, paint, coverage);
      }
    }
  }
}

}  // namespace platform
