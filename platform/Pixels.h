#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A painted picture: four bytes a pixel (red, green, blue and opacity, not premultiplied), row
// after row from the top. A picture with no pixels is one that could not be painted.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;

  Pixels() = default;
  // Clear pixels; a size without area gives none.
  Pixels(int widthPixels, int heightPixels) {
    if (widthPixels > 0 && heightPixels > 0) {
      width = widthPixels;
      height = heightPixels;
      bytes.assign(RowLength() * static_cast<std::size_t>(height), 0);
    }
  }

  [[nodiscard]] bool IsEmpty() const { return bytes.empty(); }
  [[nodiscard]] std::uint8_t* Row(int y) { return bytes.data() + static_cast<std::size_t>(y) * RowLength(); }
  [[nodiscard]] std::size_t RowLength() const { return static_cast<std::size_t>(width) * 4; }
};

}  // namespace platform
