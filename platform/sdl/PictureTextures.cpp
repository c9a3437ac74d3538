#include "platform/sdl/PictureTextures.h"

#include <iostream>

namespace platform::sdl {

PictureTextures::PictureTextures(SDL_Renderer* renderer, PaintPicture paint)
    : renderer_(renderer), paint_(std::move(paint)) {}

SDL_Texture* PictureTextures::Find(const std::string& name, int widthPixels, int heightPixels) {
  return textures_.FindOrMake({name, widthPixels, heightPixels}, [&] { return Paint(name, widthPixels, heightPixels); })
      .get();
}

TexturePointer PictureTextures::Paint(const std::string& name, int widthPixels, int heightPixels) {
  const SurfacePointer surface(paint_(name, widthPixels, heightPixels));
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
