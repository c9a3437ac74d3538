#pragma once

#include <cmath>

namespace platform {

// A point or offset in world units: x to the right, y up, z depth (smaller is nearer the viewer).
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float factor) { return {a.x * factor, a.y * factor, a.z * factor}; }
  friend bool operator==(Vector3 a, Vector3 b) = default;

  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

[[nodiscard]] inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

// Moves from `current` straight towards `target` by at most `maxDistance`, landing exactly on
// `target` when it is no farther than that.
[[nodiscard]] inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 offset = target - current;
  const float distance = offset.Length();
  if (distance <= maxDistance || distance == 0) {
    return target;
  }
  return current + offset * (maxDistance / distance);
}

// A point on the screen in pixels, origin at the top left, y downwards.
struct ScreenPoint {
  float x = 0;
  float y = 0;
  friend bool operator==(ScreenPoint a, ScreenPoint b) = default;
};

// A size in world units, centred on its object's position.
struct Size {
  float width = 0;
  float height = 0;
  friend bool operator==(Size a, Size b) = default;
};

}  // namespace platform
