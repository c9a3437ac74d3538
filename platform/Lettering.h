#pragma once

#include <string_view>

#include "platform/Canvas.h"

namespace platform {

// A line of text as coverage, cropped to its ink, with the row where its capitals begin.
struct TextImage {
  CoverageImage coverage;
  int capitalTop = 0;
};

// The front end's font, lending its letters to the pictures the game paints.
class Lettering {
 public:
  virtual ~Lettering() = default;

  // `text` (letters and digits) in bold with capitals `capitalHeight` pixels tall, its letters set close
  // together and squeezed across to at most `maximumWidth` pixels; empty when there is no font.
  [[nodiscard]] virtual TextImage Render(std::string_view text, float capitalHeight, float maximumWidth) = 0;
};

}  // namespace platform
