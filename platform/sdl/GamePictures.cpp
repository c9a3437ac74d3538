/*
 * Looks up the bold font file, reporting a missing one on standard error and giving an empty path
 * instead of failing, and adapts a painter to PaintPicture by capturing a reference to it.
 */
#include "platform/sdl/GamePictures.h"

#include <iostream>

#include "platform/sdl/FontFiles.h"
#include "platform/sdl/PicturePainter.h"

namespace platform::sdl {

std::string PictureFontFile() {
  const auto file = LocateFontFile("DejaVu Sans", FontWeight::Bold);
  if (!file.has_value()) {
    std::cerr << "No font found for the card pictures\n";
  }
  return file.value_or("");
}

PaintPicture PaintWith(const PicturePainter& painter) {
  return [&painter](const std::string& name, int widthPixels, int heightPixels) {
    return painter.Paint(name, widthPixels, heightPixels);
  };
}

}  // namespace platform::sdl
