#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/Canvas.h"

namespace platform::sdl {

// A line of text as coverage, cropped to its ink, with the row where its capitals begin.
struct TextImage {
  CoverageImage coverage;
  int capitalTop = 0;
};

// One TrueType font file, read once and opened once with SDL_ttf, set to each size asked for,
// drawing bold text sized by the height of its capitals. One open font, not one a size: painting
// the cards at every size a resized window passes through would otherwise keep a font for each.
class FontFace {
 public:
  // Reads the font file; a file that cannot be read or opened is reported on the SDL log and
  // leaves a face that renders nothing.
  explicit FontFace(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  [[nodiscard]] bool IsOpen() const { return capitalHeightPerPoint_ > 0; }

  // `text` (letters and digits) in bold with capitals `capitalHeight` pixels tall, its letters set close
  // together and squeezed across to at most `maximumWidth` pixels; empty when the font is not open.
  [[nodiscard]] TextImage Render(std::string_view text, float capitalHeight, float maximumWidth);

 private:
  [[nodiscard]] TTF_Font* OpenAtSize(int pointSize);
  [[nodiscard]] TTF_Font* FontOfSize(int pointSize);

  std::vector<unsigned char> file_;
  float capitalHeightPerPoint_ = 0;
  bool addBold_ = true;
  TTF_Font* font_ = nullptr;
};

}  // namespace platform::sdl
