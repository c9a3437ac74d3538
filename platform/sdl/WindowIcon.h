#pragma once

#include <SDL.h>

#include "platform/sdl/PictureTextures.h"

namespace platform::sdl {

// The window's icon: the ace of hearts, painted as the table shows it, upright in the middle of a
// transparent square. A new surface the caller frees, or none when it cannot be painted.
[[nodiscard]] SDL_Surface* PaintWindowIcon(const PaintPicture& paint);

}  // namespace platform::sdl
