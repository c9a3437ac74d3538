/*
 * Paints shapes and coverage images into a buffer of four floats per pixel and converts it to
 * bytes at the end. Both kinds of painting end in Blend, which keeps colours multiplied by their
 * opacity; ToPixels divides that out again.
 */
#include "platform/Canvas.h"

#include <cstdint>

namespace platform {

namespace {

[[nodiscard]] std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0F, 1.0F) * 255.0F));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0F) {}

Canvas::PixelRange Canvas::PixelsWithin(Frame bounds) const {
  // The ends are exclusive, with a pixel to spare for soft edges: left 2.3 and width 4 give 2 to
  // 8, so pixels 2 to 7 are visited.
  const auto clampTo = [](float value, int limit) { return std::clamp(static_cast<int>(value), 0, limit); };
  return {
      clampTo(std::floor(bounds.left), width_), clampTo(std::ceil(bounds.left + bounds.width) + 1, width_),
      clampTo(std::floor(bounds.top), height_), clampTo(std::ceil(bounds.top + bounds.height) + 1, height_)};
}

// Does no bounds check, so callers must pass a pixel on the canvas. Half-covered opaque red over
// opaque white gives red 1, green 0.5, blue 0.5, opacity 1.
void Canvas::Blend(int x, int y, Color colour, float coverage) {
  const float opacity = colour.a * coverage;
  const float keep = 1.0F - opacity;
  float* pixel = &pixels_[static_cast<std::size_t>((y * width_ + x) * 4)];
  pixel[0] = colour.r * opacity + pixel[0] * keep;
  pixel[1] = colour.g * opacity + pixel[1] * keep;
  pixel[2] = colour.b * opacity + pixel[2] * keep;
  pixel[3] = opacity + pixel[3] * keep;
}

void Canvas::BlendImage(const CoverageImage& image, int left, int top, Color colour,
                        Orientation orientation) {
  const bool turned = orientation == Orientation::Turned;
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      // Turned, an image 3 pixels wide puts column 0 at left + 2, so it fills the same rectangle.
      const int x = left + (turned ? image.width - 1 - column : column);
      const int y = top + (turned ? image.height - 1 - row : row);
      const float coverage = image.At(column, row);
      if (coverage > 0 && x >= 0 && x < width_ && y >= 0 && y < height_) {
        Blend(x, y, colour, coverage);
      }
    }
  }
}

Pixels Canvas::ToPixels() const {
  Pixels picture(width_, height_);
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* row = picture.Row(y);
    for (int x = 0; x < width_; ++x) {
      const float* pixel = &pixels_[static_cast<std::size_t>((y * width_ + x) * 4)];
      const float opacity = pixel[3];
      // An untouched pixel has opacity 0 and comes out as zeros instead of dividing by zero.
      const float unpremultiply = opacity > 0 ? 1.0F / opacity : 0.0F;
      std::uint8_t* bytes = row + static_cast<std::ptrdiff_t>(x) * 4;
      bytes[0] = ToByte(pixel[0] * unpremultiply);
      bytes[1] = ToByte(pixel[1] * unpremultiply);
      bytes[2] = ToByte(pixel[2] * unpremultiply);
      bytes[3] = ToByte(opacity);
    }
  }
  return picture;
}

}  // namespace platform
