#include "platform/sdl/ShapePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/CardShape.h"

namespace platform::sdl {
namespace {

constexpr float kCornerRadiusShare = 0.1F;
constexpr float kInk = 0.15F;
// Light enough that the card's own colours show through, strong enough to tell it apart.
constexpr float kCardMarkWash = 0.12F;
constexpr float kCardMarkOutlineShare = 0.07F;

// How much of the pixel whose centre lies `distance` outside an edge is inside (0 to 1).
float Coverage(float distance) { return std::clamp(0.5F - distance, 0.0F, 1.0F); }

// The distance from a point to the outline of a rounded rectangle, negative inside.
float RoundedRectangleDistance(Point point, Point centre, float halfWidth, float halfHeight, float radius) {
  const float outsideX = std::max(std::abs(point.x - centre.x) - (halfWidth - radius), 0.0F);
  const float outsideY = std::max(std::abs(point.y - centre.y) - (halfHeight - radius), 0.0F);
  return std::hypot(outsideX, outsideY) - radius;
}

float SegmentDistance(Point point, Point from, Point to) {
  const float lengthSquared = (to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y);
  const float along = std::clamp(
      ((point.x - from.x) * (to.x - from.x) + (point.y - from.y) * (to.y - from.y)) / lengthSquared, 0.0F, 1.0F);
  return std::hypot(point.x - (from.x + along * (to.x - from.x)), point.y - (from.y + along * (to.y - from.y)));
}

enum class CheckMark { Empty, Ticked };

struct Shade {
  float grey = 1;
  float alpha = 0;
};

float PixelCentre(int index) { return static_cast<float>(index) + 0.5F; }

// The pixels from `first` up to, not including, `end`, of a row or a column.
struct Span {
  int first = 0;
  int end = 0;
};

// Where a shape is one shade throughout: the pixels of the rows and the columns spanned, which
// take `shade` without being worked out one by one.
struct EvenPart {
  Span rows;
  Span columns;
  Shade shade;
};

using PixelBytes = std::array<Uint8, 4>;

PixelBytes BytesOf(const Shade& shade) {
  const auto grey = static_cast<Uint8>(std::lround(shade.grey * 255));
  return {grey, grey, grey, static_cast<Uint8>(std::lround(shade.alpha * 255))};
}

// `shadeAt` gives the shade at a point: a template's, so that the sum of each pixel is inlined.
template <typename ShadeAt>
SDL_Surface* PaintPixels(int widthPixels, int heightPixels, const ShadeAt& shadeAt, const EvenPart& even = {}) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    return nullptr;
  }
  const PixelBytes evenBytes = BytesOf(even.shade);
  for (int y = 0; y < heightPixels; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    const bool evenRow = y >= even.rows.first && y < even.rows.end;
    for (int x = 0; x < widthPixels; ++x) {
      const bool evenPixel = evenRow && x >= even.columns.first && x < even.columns.end;
      const PixelBytes bytes = evenPixel ? evenBytes : BytesOf(shadeAt({PixelCentre(x), PixelCentre(y)}));
      std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, bytes.data(), bytes.size());
    }
  }
  return surface;
}

// The pixels of `count` whose centres lie within `reach` of their middle, `half`, by the same
// sums as RoundedRectangleDistance's, so that they are exactly those it finds no farther out than
// the straight edges. The distance from the middle only grows either way, so they are one span.
Span WithinReach(int count, float half, float reach) {
  const auto within = [half, reach](int index) {
    return std::max(std::abs(PixelCentre(index) - half) - reach, 0.0F) == 0.0F;
  };
  Span span;
  while (span.first < count && !within(span.first)) {
    ++span.first;
  }
  span.end = span.first;
  while (span.end < count && within(span.end)) {
    ++span.end;
  }
  return span;
}

SDL_Surface* PaintPanel(int widthPixels, int heightPixels) {
  const float halfWidth = static_cast<float>(widthPixels) / 2;
  const float halfHeight = static_cast<float>(heightPixels) / 2;
  const float radius = std::min(halfWidth, halfHeight) * 2 * kCornerRadiusShare;
  const auto shadeAt = [=](Point point) {
    return Shade{1, Coverage(RoundedRectangleDistance(point, {halfWidth, halfHeight}, halfWidth, halfHeight, radius))};
  };
  // Inside the straight edges the distance is the radius inwards, and the panel is whole there
  // once the radius reaches half a pixel: most of a large panel is filled without a sum a pixel.
  if (radius < 0.5F) {
    return PaintPixels(widthPixels, heightPixels, shadeAt);
  }
  return PaintPixels(widthPixels, heightPixels, shadeAt,
                     {WithinReach(heightPixels, halfHeight, halfHeight - radius),
                      WithinReach(widthPixels, halfWidth, halfWidth - radius), Shade{1, 1}});
}

SDL_Surface* PaintCheckBox(int widthPixels, int heightPixels, CheckMark mark) {
  const float side = static_cast<float>(std::min(widthPixels, heightPixels));
  const Point centre{static_cast<float>(widthPixels) / 2, static_cast<float>(heightPixels) / 2};
  const float radius = side * kCornerRadiusShare;
  const float border = std::max(1.0F, side * 0.08F);
  const float tickHalfThickness = side * 0.07F;
  const Point corner{centre.x - side / 2, centre.y - side / 2};
  const auto at = [&](float x, float y) { return Point{corner.x + x * side, corner.y + y * side}; };
  const Point tickStart = at(0.2F, 0.52F);
  const Point tickBend = at(0.42F, 0.74F);
  const Point tickEnd = at(0.8F, 0.26F);
  return PaintPixels(widthPixels, heightPixels, [=](Point point) {
    const float outside = RoundedRectangleDistance(point, centre, side / 2, side / 2, radius);
    const float inside = RoundedRectangleDistance(point, centre, side / 2 - border, side / 2 - border, radius);
    float grey = kInk + (1 - kInk) * Coverage(inside);
    if (mark == CheckMark::Ticked) {
      const float tick =
          std::min(SegmentDistance(point, tickStart, tickBend), SegmentDistance(point, tickBend, tickEnd));
      grey += (kInk - grey) * Coverage(tick - tickHalfThickness);
    }
    return Shade{grey, Coverage(outside)};
  });
}

SDL_Surface* PaintCardMark(int widthPixels, int heightPixels) {
  const Frame card{0, 0, static_cast<float>(widthPixels), static_cast<float>(heightPixels)};
  const float outline = std::max(2.0F, std::min(card.width, card.height) * kCardMarkOutlineShare);
  return PaintPixels(widthPixels, heightPixels, [=](Point point) {
    const float distance = DistanceToCard(card, point);
    const float inside = Coverage(distance + outline);
    return Shade{1, Coverage(distance) * (kCardMarkWash + (1 - kCardMarkWash) * (1 - inside))};
  });
}

}  // namespace

SDL_Surface* PaintShape(const std::string& name, int widthPixels, int heightPixels) {
  if (name == kPanelShape) {
    return PaintPanel(widthPixels, heightPixels);
  }
  if (name == kCardMarkShape) {
    return PaintCardMark(widthPixels, heightPixels);
  }
  if (name == kCheckBoxShape || name == kTickedCheckBoxShape) {
    return PaintCheckBox(widthPixels, heightPixels,
                         name == kTickedCheckBoxShape ? CheckMark::Ticked : CheckMark::Empty);
  }
  return nullptr;
}

}  // namespace platform::sdl
