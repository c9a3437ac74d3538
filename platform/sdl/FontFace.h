#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/Lettering.h"

namespace platform::sdl {

// One TrueType font file, read once and opened once with SDL_ttf, set to each size asked for,
// drawing bold text sized by the height of its capitals. One open font, not one a size: painting
// the cards at every size a resized window passes through would otherwise keep a font for each.
class FontFace : public Lettering {
 public:
  // Reads the font file; a file that cannot be read or opened is reported on the SDL log and
  // leaves a face that renders nothing.
  explicit FontFace(const std::string& path);
  ~FontFace() override;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  [[nodiscard]] bool IsOpen() const { return capitalHeightPerPoint_ > 0; }

  // Empty when the font is not open.
  [[nodiscard]] TextImage Render(std::string_view text, float capitalHeight, float maximumWidth) override;

 private:
  [[nodiscard]] TTF_Font* OpenAtSize(int pointSize);
  [[nodiscard]] TTF_Font* FontOfSize(int pointSize);

  std::vector<unsigned char> file_;
  float capitalHeightPerPoint_ = 0;
  bool addBold_ = true;
  TTF_Font* font_ = nullptr;
};

}  // namespace platform::sdl
