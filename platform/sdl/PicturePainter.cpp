#include "platform/sdl/PicturePainter.h"

#include <optional>

#include "platform/sdl/CardBackPainting.h"
#include "platform/sdl/CardFaceName.h"
#include "platform/sdl/CardFacePainting.h"
#include "platform/sdl/FontFace.h"
#include "platform/sdl/IconPainting.h"
#include "platform/sdl/TablePainting.h"

namespace platform::sdl {

namespace {

// Beyond these a picture would take hundreds of megabytes while it is painted; no screen needs it.
constexpr int kLongestSide = 8192;
constexpr long long kLargestArea = 4096LL * 4096LL;

[[nodiscard]] bool IsPaintableSize(int width, int height) {
  return width > 0 && height > 0 && width <= kLongestSide && height <= kLongestSide &&
         static_cast<long long>(width) * height <= kLargestArea;
}

// Paints the named picture other than a card face; false for a name it does not know.
[[nodiscard]] bool PaintNamedPicture(Canvas& canvas, FontFace& font, const std::string& name) {
  if (name == "card/back") {
    PaintCardBack(canvas, canvas.Whole());
  } else if (name == "stock") {
    PaintStock(canvas);
  } else if (name == "outline/foundation") {
    PaintEmptyPlace(canvas, font, PlaceMark::Ace);
  } else if (name == "outline/column") {
    PaintEmptyPlace(canvas, font, PlaceMark::King);
  } else if (name == "outline/stock") {
    PaintEmptyPlace(canvas, font, PlaceMark::Recycle);
  } else if (name == "outline/focus") {
    PaintFocusRing(canvas);
  } else if (name == "icon/menu") {
    PaintMenuIcon(canvas);
  } else if (name == "icon/close") {
    PaintCloseIcon(canvas);
  } else if (name == "icon/soundOn") {
    PaintSpeakerIcon(canvas, SpeakerSound::On);
  } else if (name == "icon/soundOff") {
    PaintSpeakerIcon(canvas, SpeakerSound::Off);
  } else if (name == "icon/musicOn") {
    PaintMusicIcon(canvas, MusicPlaying::On);
  } else if (name == "icon/musicOff") {
    PaintMusicIcon(canvas, MusicPlaying::Off);
  } else {
    return false;
  }
  return true;
}

}  // namespace

PicturePainter::PicturePainter(const std::string& fontPath) : font_(std::make_unique<FontFace>(fontPath)) {}

PicturePainter::~PicturePainter() = default;

SDL_Surface* PicturePainter::Paint(const std::string& name, int widthPixels, int heightPixels) const {
  if (!IsPaintableSize(widthPixels, heightPixels)) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Cannot paint \"%s\" at %d x %d pixels", name.c_str(),
                 widthPixels, heightPixels);
    return nullptr;
  }
  if (name == "table") {
    return PaintTableFelt(widthPixels, heightPixels);
  }
  Canvas canvas(widthPixels, heightPixels);
  if (const std::optional<CardFace> face = ParseCardFaceName(name)) {
    PaintCardFace(canvas, *font_, *face);
  } else if (!PaintNamedPicture(canvas, *font_, name)) {
    return nullptr;
  }
  return canvas.ToSurface();
}

}  // namespace platform::sdl
