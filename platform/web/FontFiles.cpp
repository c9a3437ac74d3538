#include "platform/sdl/FontFiles.h"

namespace platform::sdl {

// The site's fonts are in the page's own file system from the start: there is no list to read.
void StartReadingFontList() {}

// A browser has no fontconfig and no fonts of its own to give: the site ships the one family the
// game draws with, DejaVu Sans, the font the desktop game finds, in its data file.
std::optional<std::string> LocateFontFile(const std::string& /*family*/, FontWeight weight) {
  return std::string(weight == FontWeight::Bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
}

}  // namespace platform::sdl
