/*
 * Draws a line of text as an image of coverage values, at a point size worked out from the wanted
 * height of its capitals. The constructor loads the file, opens one font over those bytes and
 * measures the letter H. Render then resizes that font, crops each letter to its ink, joins the
 * letters, trims blank rows and squeezes a line that is too wide. The open font keeps reading from
 * the stored bytes, so they must stay unchanged and in place until it is closed.
 */
#include "platform/sdl/FontFace.h"

#include <fstream>

namespace platform::sdl {

namespace {

// Fonts are measured at this size to learn how tall their capitals are per point.
constexpr int kMeasuringPointSize = 100;
// The gap between letters, as a share of the capital height: closer than the font's own
// spacing, so that "10" stays narrow enough for a card's corner.
constexpr float kLetterGap = 0.06F;

// In one read: a font file is several hundred kilobytes, which a byte at a time takes milliseconds.
[[nodiscard]] std::vector<unsigned char> ReadWholeFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary | std::ios::ate);
  // The stream was opened at its end, so its position is the file's size. A file that cannot be
  // opened gives -1 and, like an empty one, yields no bytes, which the constructor reports as
  // unreadable.
  const std::streamoff size = stream ? static_cast<std::streamoff>(stream.tellg()) : -1;
  if (size <= 0) {
    return {};
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  stream.seekg(0);
  if (!stream.read(reinterpret_cast<char*>(bytes.data()), size)) {
    return {};
  }
  return bytes;
}

// The coverage of a rendered surface, from its alpha channel.
[[nodiscard]] CoverageImage CoverageOfSurface(SDL_Surface* rendered) {
  CoverageImage image;
  // RGBA32 fixes the byte order in memory whatever the machine's endianness, so alpha is the
  // fourth byte of a pixel. The caller still owns the surface passed in; only the converted copy
  // is freed here.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  if (converted == nullptr) {
    return image;
  }
  image.width = converted->w;
  image.height = converted->h;
  image.values.resize(static_cast<std::size_t>(image.width * image.height));
  for (int y = 0; y < image.height; ++y) {
    // Rows are stepped by pitch, not by width times four, because SDL may pad the end of a row.
    const Uint8* row =
        static_cast<const Uint8*>(converted->pixels) + static_cast<std::ptrdiff_t>(y) * converted->pitch;
    for (int x = 0; x < image.width; ++x) {
      image.values[static_cast<std::size_t>(y * image.width + x)] =
          static_cast<float>(row[x * 4 + 3]) / 255.0F;
    }
  }
  SDL_FreeSurface(converted);
  return image;
}

[[nodiscard]] bool IsColumnBlank(const CoverageImage& image, int column) {
  for (int row = 0; row < image.height; ++row) {
    if (image.At(column, row) > 0) {
      return false;
    }
  }
  return true;
}

[[nodiscard]] bool IsRowBlank(const CoverageImage& image, int row) {
  for (int column = 0; column < image.width; ++column) {
    if (image.At(column, row) > 0) {
      return false;
    }
  }
  return true;
}

// The part must lie within the image, as nothing is clipped here; a width or height of zero gives
// an image without values.
[[nodiscard]] CoverageImage CopyPart(const CoverageImage& image, int left, int top, int width, int height) {
  CoverageImage part{width, height, std::vector<float>(static_cast<std::size_t>(width * height), 0.0F)};
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      part.values[static_cast<std::size_t>(row * width + column)] = image.At(left + column, top + row);
    }
  }
  return part;
}

// An image with no ink comes out zero columns wide. Rows are kept at full height, because
// AppendBeside lines letters up by their top row and cropping here would lose the common baseline.
[[nodiscard]] CoverageImage CropColumnsToInk(const CoverageImage& image) {
  int left = 0;
  int right = image.width;
  while (left < right && IsColumnBlank(image, left)) {
    ++left;
  }
  while (right > left && IsColumnBlank(image, right - 1)) {
    --right;
  }
  return CopyPart(image, left, 0, right - left, image.height);
}

// Lays `next` to the right of `line`, `gap` pixels apart, both sharing their top row.
void AppendBeside(CoverageImage& line, const CoverageImage& next, int gap) {
  const int start = line.width == 0 ? 0 : line.width + gap;
  CoverageImage joined{start + next.width, std::max(line.height, next.height), {}};
  joined.values.assign(static_cast<std::size_t>(joined.width * joined.height), 0.0F);
  for (int row = 0; row < line.height; ++row) {
    for (int column = 0; column < line.width; ++column) {
      joined.values[static_cast<std::size_t>(row * joined.width + column)] = line.At(column, row);
    }
  }
  for (int row = 0; row < next.height; ++row) {
    for (int column = 0; column < next.width; ++column) {
      float& value = joined.values[static_cast<std::size_t>(row * joined.width + start + column)];
      value = std::min(1.0F, value + next.At(column, row));
    }
  }
  line = std::move(joined);
}

// Narrows the image to `width` columns, each the average of the source columns it covers.
[[nodiscard]] CoverageImage SqueezeAcross(const CoverageImage& image, int width) {
  CoverageImage squeezed{width, image.height,
                         std::vector<float>(static_cast<std::size_t>(width * image.height), 0.0F)};
  // Source columns per target column: squeezing 10 to 4 gives 2.5, so target column 1 covers 2.5
  // to 5, which is half of source column 2 and all of 3 and 4. Dividing the overlaps by the scale
  // makes the weights add up to 1. The target width must be at least 1.
  const float scale = static_cast<float>(image.width) / static_cast<float>(width);
  for (int column = 0; column < width; ++column) {
    const float start = static_cast<float>(column) * scale;
    const float end = start + scale;
    for (int source = static_cast<int>(start); source < image.width && static_cast<float>(source) < end;
         ++source) {
      const float overlap =
          std::min(end, static_cast<float>(source + 1)) - std::max(start, static_cast<float>(source));
      for (int row = 0; row < image.height; ++row) {
        squeezed.values[static_cast<std::size_t>(row * width + column)] +=
            image.At(source, row) * overlap / scale;
      }
    }
  }
  return squeezed;
}

}  // namespace

FontFace::FontFace(const std::string& path) : file_(ReadWholeFile(path)) {
  TTF_Font* measuring = file_.empty() ? nullptr : OpenAtSize(kMeasuringPointSize);
  if (measuring == nullptr) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION,
                 "Cannot open the font file \"%s\": %s; cards are painted without text", path.c_str(),
                 file_.empty() ? "the file cannot be read" : TTF_GetError());
    return;
  }
  // A bold face is used as it is; a regular one is emboldened by SDL_ttf.
  const char* styleName = TTF_FontFaceStyleName(measuring);
  // Any style name containing "Bold" counts, such as "Bold Italic"; a face without a style name is
  // emboldened.
  addBold_ = styleName == nullptr || std::string_view(styleName).find("Bold") == std::string_view::npos;
  font_ = measuring;
  if (addBold_) {
    TTF_SetFontStyle(measuring, TTF_STYLE_BOLD);
  }
  int minimumX = 0;
  int maximumX = 0;
  int minimumY = 0;
  int maximumY = 0;
  int advance = 0;
  // H stands on the baseline, so its highest point is the capital height: 72 at 100 points gives
  // 0.72 per point. If the measurement fails the ratio stays 0 and IsOpen() is false, though the
  // font is still held and closed by the destructor.
  if (TTF_GlyphMetrics32(measuring, 'H', &minimumX, &maximumX, &minimumY, &maximumY, &advance) == 0 &&
      maximumY > 0) {
    capitalHeightPerPoint_ = static_cast<float>(maximumY) / kMeasuringPointSize;
  }
}

FontFace::~FontFace() {
  // This body runs before the members are destroyed, so the font is closed while the bytes it
  // reads still exist.
  if (font_ != nullptr) {
    TTF_CloseFont(font_);
  }
}

TTF_Font* FontFace::OpenAtSize(int pointSize) {
  // The stream refers to the bytes without copying them. The 1 passed below hands the stream to
  // SDL_ttf, which closes it with the font or when opening fails.
  SDL_RWops* memory = SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size()));
  return memory == nullptr ? nullptr : TTF_OpenFontRW(memory, 1, pointSize);
}

TTF_Font* FontFace::FontOfSize(int pointSize) {
  if (font_ == nullptr || TTF_SetFontSize(font_, pointSize) != 0) {
    return nullptr;
  }
  return font_;
}

TextImage FontFace::Render(std::string_view text, float capitalHeight, float maximumWidth) {
  // Capitals 36 pixels high at 0.72 per point need 50 points. IsOpen() is tested first because the
  // ratio is the divisor.
  const int pointSize =
      IsOpen() ? std::max(1, static_cast<int>(std::lround(capitalHeight / capitalHeightPerPoint_))) : 0;
  TTF_Font* font = pointSize > 0 ? FontOfSize(pointSize) : nullptr;
  if (font == nullptr) {
    return {};
  }
  CoverageImage line;
  const int gap = static_cast<int>(std::lround(capitalHeight * kLetterGap));
  // Letters are rendered one at a time, so the gap alone sets their spacing, not the font's
  // advances or kerning. One that fails to render is skipped and the rest are still drawn.
  for (const char letter : text) {
    const char letterText[2] = {letter, '\0'};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, letterText, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
      continue;
    }
    AppendBeside(line, CropColumnsToInk(CoverageOfSurface(rendered)), gap);
    SDL_FreeSurface(rendered);
  }
  // Blank rows are trimmed only now, from the whole line at once, so the letters keep their
  // heights relative to each other.
  int top = 0;
  while (top < line.height && IsRowBlank(line, top)) {
    ++top;
  }
  int bottom = line.height;
  while (bottom > top && IsRowBlank(line, bottom - 1)) {
    --bottom;
  }
  // The baseline lies the font's ascent below the surface's top. With an ascent of 48 and capitals
  // of 36, capitals start at row 12; if 9 blank rows were trimmed, that is row 3 of the result. It
  // is negative when the text's ink begins below the capital line.
  const int capitalTop =
      TTF_FontAscent(font) -
      static_cast<int>(std::lround(capitalHeightPerPoint_ * static_cast<float>(pointSize)));
  TextImage image{CopyPart(line, 0, top, line.width, bottom - top), capitalTop - top};
  // At least one column is kept, as SqueezeAcross divides by this width. Squeezing leaves the rows
  // alone, so the capital top found above still holds.
  const int widest = std::max(1, static_cast<int>(maximumWidth));
  if (image.coverage.width > widest) {
    image.coverage = SqueezeAcross(image.coverage, widest);
  }
  return image;
}

}  // namespace platform::sdl
