/*
 * Measures how far a point lies from the outline of a flat shape: negative inside, zero on the
 * outline, positive outside. Most shapes are first folded or turned by their symmetry so that one
 * part stands for the rest. Rounding and thickness come last, by subtracting a radius from the
 * distance to a thinner shape.
 */
#include "platform/SignedDistance.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

namespace {

[[nodiscard]] float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
[[nodiscard]] float Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
// Zero counts as positive, so a product with it never loses the distance.
[[nodiscard]] float SignOf(float value) { return value < 0 ? -1.0F : 1.0F; }
[[nodiscard]] Point Absolute(Point point) { return {std::abs(point.x), std::abs(point.y)}; }

// The offset from `point` to the nearest point of the edge from `start` along `edge`.
[[nodiscard]] Point OffsetFromEdge(Point point, Point start, Point edge) {
  const Point fromStart = point - start;
  // Clamping keeps the nearest point between the ends: for an edge from (0, 0) to (4, 0) and the
  // point (6, 3), 24 / 16 becomes 1 and the offset is (2, 3). The edge must have a length, since
  // its square is the divisor.
  const float along = std::clamp(Dot(fromStart, edge) / Dot(edge, edge), 0.0F, 1.0F);
  return fromStart - edge * along;
}

}  // namespace

float Length(Point offset) { return std::sqrt(Dot(offset, offset)); }

float DistanceToCircle(Point point, Point centre, float radius) { return Length(point - centre) - radius; }

float DistanceToRoundedBox(Point point, Point centre, Point halfSize, float cornerRadius) {
  // Measured from the box shrunk by the corner radius, which must not exceed the smaller half
  // size. For half size (4, 2), radius 1 and a point 5 to the right of the centre, this is (2,
  // -1), giving 2 + 0 - 1 = 1.
  const Point beyond = Absolute(point - centre) - halfSize + Point{cornerRadius, cornerRadius};
  const Point outside{std::max(beyond.x, 0.0F), std::max(beyond.y, 0.0F)};
  // Outside the shrunk box the first term counts and the second is 0; inside, the first is 0 and
  // the second is the negative distance to the nearest side.
  return Length(outside) + std::min(std::max(beyond.x, beyond.y), 0.0F) - cornerRadius;
}

float DistanceToSegment(Point point, Point start, Point end, float halfThickness) {
  return Length(OffsetFromEdge(point, start, end - start)) - halfThickness;
}

float DistanceToTriangle(Point point, Point first, Point second, Point third) {
  const Point corners[3] = {first, second, third};
  // The sign of the corners' turning direction, multiplied into each side test below, so that the
  // corners may be given in either order.
  const float winding = SignOf(Cross(second - first, first - third));
  float nearestSquared = std::numeric_limits<float>::infinity();
  float insideTest = std::numeric_limits<float>::infinity();
  for (int index = 0; index < 3; ++index) {
    const Point start = corners[index];
    const Point edge = corners[(index + 1) % 3] - start;
    const Point offset = OffsetFromEdge(point, start, edge);
    nearestSquared = std::min(nearestSquared, Dot(offset, offset));
    // Each product is positive on the inner side of its edge, so the smallest is negative as soon
    // as the point is outside one of them.
    insideTest = std::min(insideTest, winding * Cross(point - start, edge));
  }
  return -std::sqrt(nearestSquared) * SignOf(insideTest);
}

float DistanceToRhombus(Point point, Point centre, Point halfSize) {
  const Point folded = Absolute(point - centre);
  const Point towards = halfSize - folded * 2.0F;
  // Places the nearest point along the edge of the folded quarter: -1 is the corner on the x axis,
  // 1 the one on the y axis. For half size (2, 2) and the point (2, 2) it is 0, so the nearest
  // point is (1, 1).
  const float across =
      std::clamp((towards.x * halfSize.x - towards.y * halfSize.y) / Dot(halfSize, halfSize), -1.0F, 1.0F);
  const Point nearest{0.5F * halfSize.x * (1.0F - across), 0.5F * halfSize.y * (1.0F + across)};
  const float side = folded.x * halfSize.y + folded.y * halfSize.x - halfSize.x * halfSize.y;
  return Length(folded - nearest) * SignOf(side);
}

float DistanceToHeart(Point point) {
  // Worked with y upwards from the tip: the heart is a square standing on its corner with a
  // half disc on each of its two upper sides.
  const Point upward{std::abs(point.x), -point.y};
  // Above the square's upper side the nearest outline is the half disc, centred on the middle of
  // that side with half its length as radius.
  if (upward.x + upward.y > 1.0F) {
    return Length(upward - Point{0.25F, 0.75F}) - std::numbers::sqrt2_v<float> / 4.0F;
  }
  // The nearest point on the lower side, where x equals y; below the tip the sum is negative, and
  // 0 keeps to the tip itself.
  const float diagonal = 0.5F * std::max(upward.x + upward.y, 0.0F);
  const Point toTop = upward - Point{0.0F, 1.0F};
  const Point toDiagonal = upward - Point{diagonal, diagonal};
  // The nearer of the notch between the half discs and the lower side decides. At x 0, halfway up,
  // the squares are 0.25 and 0.125, giving about -0.35.
  return std::sqrt(std::min(Dot(toTop, toTop), Dot(toDiagonal, toDiagonal))) * SignOf(upward.x - upward.y);
}

float DistanceToArc(Point point, Point centre, float radius, float middleAngle, float halfAperture,
                    float halfThickness) {
  // Turn the arc's middle onto +y, where it is symmetric about the y axis.
  const float turn = std::numbers::pi_v<float> / 2.0F - middleAngle;
  const Point offset = point - centre;
  const Point turned{std::abs(offset.x * std::cos(turn) - offset.y * std::sin(turn)),
                     offset.x * std::sin(turn) + offset.y * std::cos(turn)};
  const Point endDirection{std::sin(halfAperture), std::cos(halfAperture)};
  // Past the arc's end the nearest point is the end itself, which rounds the caps; within the
  // aperture it lies on the circle straight out from the centre.
  const float distance = endDirection.y * turned.x > endDirection.x * turned.y
                             ? Length(turned - endDirection * radius)
                             : std::abs(Length(turned) - radius);
  return distance - halfThickness;
}

}  // namespace platform
