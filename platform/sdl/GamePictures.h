#pragma once

#include <string>

#include "platform/sdl/PictureTextures.h"

namespace platform::sdl {

class PicturePainter;

// The font file the game's pictures are lettered with; empty when fontconfig finds none.
[[nodiscard]] std::string PictureFontFile();

// Paints the game's pictures with the painter, which must outlive the result.
[[nodiscard]] PaintPicture PaintWith(const PicturePainter& painter);

}  // namespace platform::sdl
