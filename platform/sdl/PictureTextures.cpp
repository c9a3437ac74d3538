#include "platform/sdl/PictureTextures.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <iterator>
#include <system_error>

#include "platform/Threads.h"
#include "platform/sdl/SdlColour.h"

namespace platform::sdl {
namespace {

[[nodiscard]] bool IsWhite(SDL_Color colour) { return colour.r == 255 && colour.g == 255 && colour.b == 255; }

// The channel at `shift` of a pixel times the colour's level, as SDL's blit modulates it.
[[nodiscard]] Uint32 Modulated(Uint32 pixel, Uint8 shift, Uint8 level) {
  const Uint32 channel = (pixel >> shift) & 0xFFU;
  return (channel * level / 255) << shift;
}

// Whether the surface is four bytes a pixel of four 8-bit channels, which `InColourByPixel` reads.
[[nodiscard]] bool HasFourByteChannels(const SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  return format->BytesPerPixel == 4 && format->Rmask == 0xFFU << format->Rshift &&
         format->Gmask == 0xFFU << format->Gshift && format->Bmask == 0xFFU << format->Bshift &&
         (format->Amask == 0 || format->Amask == 0xFFU << format->Ashift) && !SDL_MUSTLOCK(surface);
}

// The same pixels as SDL's blit with a colour modulation gives (each channel times the level,
// divided by 255 and rounded down, the alpha kept), without its per-pixel conversions, which cost
// more than the painting of a large panel.
void InColourByPixel(const SDL_Surface* picture, SDL_Surface* coloured, SDL_Color colour) {
  const SDL_PixelFormat* format = picture->format;
  const Uint32 kept = ~(format->Rmask | format->Gmask | format->Bmask);
  for (int y = 0; y < picture->h; ++y) {
    const auto* from = static_cast<const Uint8*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch;
    auto* to = static_cast<Uint8*>(coloured->pixels) + static_cast<std::ptrdiff_t>(y) * coloured->pitch;
    for (int x = 0; x < picture->w; ++x) {
      Uint32 pixel = 0;
      std::memcpy(&pixel, from + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
      pixel = (pixel & kept) | Modulated(pixel, format->Rshift, colour.r) | Modulated(pixel, format->Gshift, colour.g) |
              Modulated(pixel, format->Bshift, colour.b);
      std::memcpy(to + static_cast<std::ptrdiff_t>(x) * 4, &pixel, sizeof pixel);
    }
  }
}

// The picture times the colour, by the renderer's own colour modulation; none when it cannot be
// made.
[[nodiscard]] SurfacePointer InColour(SDL_Surface* picture, SDL_Color colour) {
  SurfacePointer coloured(
      SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, picture->format->BitsPerPixel, picture->format->format));
  if (!coloured) {
    return nullptr;
  }
  if (HasFourByteChannels(picture)) {
    InColourByPixel(picture, coloured.get(), colour);
    return coloured;
  }
  if (SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE) != 0 ||
      SDL_SetSurfaceColorMod(picture, colour.r, colour.g, colour.b) != 0 ||
      SDL_BlitSurface(picture, nullptr, coloured.get(), nullptr) != 0) {
    return nullptr;
  }
  return coloured;
}

// The picture in the pixel format given, or as it is when the format is unknown or the picture
// cannot be converted.
[[nodiscard]] SurfacePointer InFormat(SurfacePointer picture, Uint32 format) {
  if (!picture || format == SDL_PIXELFORMAT_UNKNOWN || picture->format->format == format) {
    return picture;
  }
  SurfacePointer converted(SDL_ConvertSurfaceFormat(picture.get(), format, 0));
  return converted ? std::move(converted) : std::move(picture);
}

// The smallest share of a picture worth keeping a solid copy of.
constexpr float kSmallestSolidShare = 0.3F;

[[nodiscard]] Uint32 AlphaAt(const SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
  Uint32 pixel = 0;
  std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
  return (pixel & surface->format->Amask) >> surface->format->Ashift;
}

[[nodiscard]] bool IsSolidRun(const SDL_Surface* surface, int y, int left, int right) {
  for (int x = left; x < right; ++x) {
    if (AlphaAt(surface, x, y) != SDL_ALPHA_OPAQUE) {
      return false;
    }
  }
  return true;
}

// The largest rectangle about the middle whose every pixel is opaque: as wide as the middle row's
// opaque run, as high as the rows that are opaque across it. Empty for a picture without one.
[[nodiscard]] SDL_Rect SolidPart(const SDL_Surface* surface) {
  if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0 || SDL_MUSTLOCK(surface)) {
    return {};
  }
  const int middleX = surface->w / 2;
  const int middleY = surface->h / 2;
  if (AlphaAt(surface, middleX, middleY) != SDL_ALPHA_OPAQUE) {
    return {};
  }
  int left = middleX;
  while (left > 0 && AlphaAt(surface, left - 1, middleY) == SDL_ALPHA_OPAQUE) {
    --left;
  }
  int right = middleX + 1;
  while (right < surface->w && AlphaAt(surface, right, middleY) == SDL_ALPHA_OPAQUE) {
    ++right;
  }
  int top = middleY;
  while (top > 0 && IsSolidRun(surface, top - 1, left, right)) {
    --top;
  }
  int bottom = middleY + 1;
  while (bottom < surface->h && IsSolidRun(surface, bottom, left, right)) {
    ++bottom;
  }
  const SDL_Rect part{left, top, right - left, bottom - top};
  const float share = static_cast<float>(part.w) * static_cast<float>(part.h) /
                      (static_cast<float>(surface->w) * static_cast<float>(surface->h));
  return share >= kSmallestSolidShare ? part : SDL_Rect{};
}

}  // namespace

PictureAhead::PictureAhead(std::string name, int widthPixels, int heightPixels, std::function<SDL_Surface*()> paint)
    : name_(std::move(name)), widthPixels_(widthPixels), heightPixels_(heightPixels) {
  if (!kThreadsCanStart) {
    // Painted at its first Find, as any other picture.
    return;
  }
  auto painting = [paint = std::move(paint), format = format_.get_future()]() mutable {
    SurfacePointer surface(paint());
    Uint32 windowFormat = SDL_PIXELFORMAT_UNKNOWN;
    try {
      windowFormat = format.get();
    } catch (const std::future_error&) {
      // Never taken: nobody draws it.
    }
    return InFormat(std::move(surface), windowFormat);
  };
  try {
    surface_ = std::async(std::launch::async, std::move(painting));
  } catch (const std::system_error&) {
    // No thread to spare: painted at its first Find, as any other picture.
  }
}

PictureTextures::PictureTextures(SDL_Renderer* renderer, PaintPicture paint, PictureAlpha alpha)
    : renderer_(renderer), paint_(std::move(paint)), alpha_(alpha) {}

const PaintedPicture* PictureTextures::Find(const std::string& name, int widthPixels, int heightPixels,
                                            SDL_Color colour) {
  const PaintedPicture& picture = textures_.FindOrMake({name, widthPixels, heightPixels, RedGreenBlueOf(colour)},
                                                       [&] { return Paint(name, widthPixels, heightPixels, colour); });
  if (!picture.texture) {
    return nullptr;
  }
  SDL_SetTextureAlphaMod(picture.texture.get(), colour.a);
  return &picture;
}

void PictureTextures::TakeAhead(PictureAhead ahead) {
  if (!ahead.surface_.valid()) {
    return;
  }
  ahead.format_.set_value(alpha_ == PictureAlpha::Opaque ? WindowFormat() : Uint32{SDL_PIXELFORMAT_UNKNOWN});
  paintedAhead_.insert_or_assign({std::move(ahead.name_), ahead.widthPixels_, ahead.heightPixels_},
                                 std::move(ahead.surface_));
}

// A picture painted ahead for a size the screen did not come to have is dropped once painted.
void PictureTextures::EndFrame() {
  textures_.EndRound();
  for (auto ahead = paintedAhead_.begin(); ahead != paintedAhead_.end();) {
    const bool painted = ahead->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    ahead = painted ? paintedAhead_.erase(ahead) : std::next(ahead);
  }
}

SurfacePointer PictureTextures::PaintedSurface(const std::string& name, int widthPixels, int heightPixels) {
  if (const auto ahead = paintedAhead_.find({name, widthPixels, heightPixels}); ahead != paintedAhead_.end()) {
    SurfacePointer surface = ahead->second.get();
    paintedAhead_.erase(ahead);
    return surface;
  }
  SurfacePointer surface(paint_(name, widthPixels, heightPixels));
  if (alpha_ == PictureAlpha::Opaque) {
    return InFormat(std::move(surface), WindowFormat());
  }
  return surface;
}

Uint32 PictureTextures::WindowFormat() const {
  return SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
}

PaintedPicture PictureTextures::Paint(const std::string& name, int widthPixels, int heightPixels, SDL_Color colour) {
  SurfacePointer surface = PaintedSurface(name, widthPixels, heightPixels);
  if (surface && !IsWhite(colour)) {
    surface = InColour(surface.get(), colour);
  }
  TexturePointer texture;
  if (surface) {
    texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return alpha_ == PictureAlpha::Kept ? WithSolidPart(std::move(texture), surface.get())
                                        : PaintedPicture{std::move(texture), nullptr, {}};
  }
  if (reportedNames_.insert(name).second) {
    std::cerr << "The picture '" << name << "' cannot be painted"
              << (surface ? std::string(": ") + SDL_GetError() : std::string()) << "; it is not drawn\n";
  }
  return {};
}

PaintedPicture PictureTextures::WithSolidPart(TexturePointer texture, SDL_Surface* surface) const {
  PaintedPicture picture{std::move(texture), nullptr, SolidPart(surface)};
  if (SDL_RectEmpty(&picture.solidPart)) {
    return picture;
  }
  // A renderer drawing into a surface of its own has no window: the picture's format serves.
  const Uint32 windowFormat = WindowFormat();
  const Uint32 format = windowFormat != SDL_PIXELFORMAT_UNKNOWN ? windowFormat : surface->format->format;
  const SurfacePointer solid(SDL_CreateRGBSurfaceWithFormat(0, picture.solidPart.w, picture.solidPart.h, 32, format));
  if (solid && SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE) == 0 &&
      SDL_BlitSurface(surface, &picture.solidPart, solid.get(), nullptr) == 0) {
    picture.solid.reset(SDL_CreateTextureFromSurface(renderer_, solid.get()));
  }
  if (picture.solid) {
    SDL_SetTextureBlendMode(picture.solid.get(), SDL_BLENDMODE_NONE);
  } else {
    picture.solidPart = {};
  }
  return picture;
}

}  // namespace platform::sdl
