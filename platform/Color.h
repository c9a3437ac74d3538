#pragma once

namespace platform {

// A colour with components from 0 to 1; alpha is the opacity.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend bool operator==(Color, Color) = default;
  // Component by component, as a tint acts on a colour.
  friend constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
};

}  // namespace platform
