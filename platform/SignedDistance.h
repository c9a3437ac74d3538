#pragma once

#include <algorithm>

namespace platform {

// A point or offset on a picture, x to the right and y downwards, in whatever unit the caller
// works in (pixels on a canvas, shape units inside a suit shape).
struct Point {
  float x = 0;
  float y = 0;

  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(Point a, float factor) { return {a.x * factor, a.y * factor}; }
  friend bool operator==(Point a, Point b) = default;
};

// Signed distances to simple shapes: negative inside, positive outside, zero on the edge. The
// distances are exact (or exact outside and close inside for the combinations), which is what
// lets one sample per pixel give a smooth anti-aliased edge.
[[nodiscard]] float Length(Point offset);
[[nodiscard]] float DistanceToCircle(Point point, Point centre, float radius);
[[nodiscard]] float DistanceToRoundedBox(Point point, Point centre, Point halfSize, float cornerRadius);
// A stroke of round ends from `start` to `end`, `halfThickness` to either side.
[[nodiscard]] float DistanceToSegment(Point point, Point start, Point end, float halfThickness);
[[nodiscard]] float DistanceToTriangle(Point point, Point first, Point second, Point third);
[[nodiscard]] float DistanceToRhombus(Point point, Point centre, Point halfSize);
// The classic heart, its tip at (0, 0) pointing down the y axis and its lobes towards
// negative y: 1.207 wide and 1.104 tall.
[[nodiscard]] float DistanceToHeart(Point point);
// A round-ended arc of radius `radius` around `centre`, symmetric about the direction
// `middleAngle` (radians, 0 pointing along +x, growing towards +y) and spanning
// `halfAperture` radians to either side of it.
[[nodiscard]] float DistanceToArc(Point point, Point centre, float radius, float middleAngle,
                                  float halfAperture, float halfThickness);

[[nodiscard]] inline float Unite(float first, float second) { return std::min(first, second); }
[[nodiscard]] inline float Intersect(float first, float second) { return std::max(first, second); }
[[nodiscard]] inline float Subtract(float from, float removed) { return std::max(from, -removed); }
// The outline of a filled shape, `halfThickness` to either side of its edge.
[[nodiscard]] inline float Outline(float distance, float halfThickness) {
  return (distance < 0 ? -distance : distance) - halfThickness;
}

}  // namespace platform
