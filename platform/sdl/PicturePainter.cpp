#include "platform/sdl/PicturePainter.h"

#include <cstddef>
#include <cstring>

#include "platform/sdl/FontFace.h"

namespace platform::sdl {

namespace {

// Beyond these a picture would take hundreds of megabytes while it is painted; no screen needs it.
constexpr int kLongestSide = 8192;
constexpr long long kLargestArea = 4096LL * 4096LL;

[[nodiscard]] bool IsPaintableSize(int width, int height) {
  return width > 0 && height > 0 && width <= kLongestSide && height <= kLongestSide &&
         static_cast<long long>(width) * height <= kLargestArea;
}

// A new RGBA32 surface holding the pixels, or nullptr for none (or for bytes that do not fill
// their rows).
[[nodiscard]] SDL_Surface* SurfaceOf(const Pixels& pixels) {
  if (pixels.IsEmpty() || pixels.bytes.size() != pixels.RowLength() * static_cast<std::size_t>(pixels.height)) {
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    return nullptr;
  }
  for (int y = 0; y < pixels.height; ++y) {
    std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                pixels.bytes.data() + static_cast<std::size_t>(y) * pixels.RowLength(), pixels.RowLength());
  }
  return surface;
}

}  // namespace

PicturePainter::PicturePainter(const Catalogue& catalogue, const std::string& fontPath)
    : catalogue_(catalogue), font_(std::make_unique<FontFace>(fontPath)) {}

PicturePainter::~PicturePainter() = default;

SDL_Surface* PicturePainter::Paint(const std::string& name, int widthPixels, int heightPixels) const {
  if (!IsPaintableSize(widthPixels, heightPixels)) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "Cannot paint \"%s\" at %d x %d pixels", name.c_str(),
                 widthPixels, heightPixels);
    return nullptr;
  }
  return SurfaceOf(catalogue_.Paint(name, widthPixels, heightPixels, *font_));
}

}  // namespace platform::sdl
