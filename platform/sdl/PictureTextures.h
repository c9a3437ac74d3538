#pragma once

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include <SDL.h>

#include "platform/sdl/RecentlyUsedCache.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// Paints the picture of a name at a pixel size as a new RGBA surface that the caller frees, or
// gives none for a name it does not know.
using PaintPicture = std::function<SDL_Surface*(const std::string& name, int widthPixels, int heightPixels)>;

// The textures of painted pictures, one per name and pixel size, painted on first use.
class PictureTextures {
 public:
  PictureTextures(SDL_Renderer* renderer, PaintPicture paint);

  // The texture of the picture at this size; none for a picture that cannot be painted.
  [[nodiscard]] SDL_Texture* Find(const std::string& name, int widthPixels, int heightPixels);
  void EndFrame() { textures_.EndRound(); }
  // Drops every texture the frame being drawn did not use.
  void KeepOnlyThisFrame() { textures_.KeepOnlyThisRound(); }
  void ForgetTextures() { textures_.Clear(); }
  [[nodiscard]] std::size_t size() const { return textures_.size(); }

 private:
  [[nodiscard]] TexturePointer Paint(const std::string& name, int widthPixels, int heightPixels);

  SDL_Renderer* renderer_;
  PaintPicture paint_;
  RecentlyUsedCache<std::tuple<std::string, int, int>, TexturePointer> textures_{120};
  std::set<std::string> reportedNames_;
};

}  // namespace platform::sdl
