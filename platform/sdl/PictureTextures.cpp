#include "platform/sdl/PictureTextures.h"

#include <iostream>
#include <system_error>

#include "platform/sdl/SdlColour.h"

namespace platform::sdl {
namespace {

[[nodiscard]] bool IsWhite(SDL_Color colour) { return colour.r == 255 && colour.g == 255 && colour.b == 255; }

// The picture times the colour, by the renderer's own colour modulation; none when it cannot be
// made.
[[nodiscard]] SurfacePointer InColour(SDL_Surface* picture, SDL_Color colour) {
  SurfacePointer coloured(
      SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, picture->format->BitsPerPixel, picture->format->format));
  if (!coloured || SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE) != 0 ||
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

}  // namespace

PictureTextures::PictureTextures(SDL_Renderer* renderer, PaintPicture paint, PictureAlpha alpha)
    : renderer_(renderer), paint_(std::move(paint)), alpha_(alpha) {}

SDL_Texture* PictureTextures::Find(const std::string& name, int widthPixels, int heightPixels, SDL_Color colour) {
  SDL_Texture* texture = textures_
                             .FindOrMake({name, widthPixels, heightPixels, RedGreenBlueOf(colour)},
                                         [&] { return Paint(name, widthPixels, heightPixels, colour); })
                             .get();
  if (texture != nullptr) {
    SDL_SetTextureAlphaMod(texture, colour.a);
  }
  return texture;
}

void PictureTextures::PaintAhead(const std::string& name, int widthPixels, int heightPixels,
                                 std::function<SDL_Surface*()> paint) {
  const Uint32 format = alpha_ == PictureAlpha::Opaque ? WindowFormat() : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  const auto painting = [paint = std::move(paint), format] { return InFormat(SurfacePointer(paint()), format); };
  std::future<SurfacePointer> surface;
  try {
    surface = std::async(std::launch::async, painting);
  } catch (const std::system_error&) {
    // No thread to spare: painted at its first Find, as any other picture.
    return;
  }
  paintedAhead_.insert_or_assign({name, widthPixels, heightPixels}, std::move(surface));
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

TexturePointer PictureTextures::Paint(const std::string& name, int widthPixels, int heightPixels, SDL_Color colour) {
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
  } else if (reportedNames_.insert(name).second) {
    std::cerr << "The picture '" << name << "' cannot be painted"
              << (surface ? std::string(": ") + SDL_GetError() : std::string()) << "; it is not drawn\n";
  }
  return texture;
}

}  // namespace platform::sdl
