#pragma once

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/Color.h"

namespace platform::sdl {

// A colour component from 0 to 1 as a byte; values outside are clamped (a fade may pass 1).
[[nodiscard]] inline Uint8 ColourByte(float component) {
  return static_cast<Uint8>(std::lround(std::clamp(component, 0.0F, 1.0F) * 255));
}

[[nodiscard]] inline SDL_Color ColourOf(Color color) {
  return {ColourByte(color.r), ColourByte(color.g), ColourByte(color.b), ColourByte(color.a)};
}

// The colour's red, green and blue in one number, to tell colours apart by.
[[nodiscard]] inline Uint32 RedGreenBlueOf(SDL_Color colour) {
  return static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b;
}

}  // namespace platform::sdl
