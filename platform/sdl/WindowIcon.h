#pragma once

#include <SDL.h>

#include "platform/sdl/PictureTextures.h"

namespace platform::sdl {

// The window's icon: the card picture, painted as the table shows it, upright in the middle of a
// transparent square. A new surface the caller frees, or none when it cannot be painted.
[[nodiscard]] SDL_Surface* PaintWindowIcon(const PaintPicture& paint, const std::string& cardPicture);

}  // namespace platform::sdl
