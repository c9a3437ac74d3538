#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Catalogue.h"

namespace platform::sdl {

class FontFace;

// Paints every picture of the catalogue, at a size in pixels, as SDL surfaces.
class PicturePainter {
 public:
  // The catalogue must outlive the painter. `fontPath` is a TTF file (DejaVu Sans), opened with SDL_ttf; TTF_Init is done by the caller. A
  // font that cannot be opened is reported on the SDL log, and the cards are painted without text.
  PicturePainter(const Catalogue& catalogue, const std::string& fontPath);
  ~PicturePainter();
  PicturePainter(const PicturePainter&) = delete;
  PicturePainter& operator=(const PicturePainter&) = delete;
  // A new RGBA32 surface of the picture `name` at the given size, or nullptr for a name it does not paint.
  // The caller frees it.
  [[nodiscard]] SDL_Surface* Paint(const std::string& name, int widthPixels, int heightPixels) const;

 private:
  const Catalogue& catalogue_;
  // Painting text opens the font at each new size it needs; that changes no picture, so Paint
  // stays const, but one painter must not paint on two threads at once.
  std::unique_ptr<FontFace> font_;
};

}  // namespace platform::sdl
