#pragma once

#include <functional>
#include <future>
#include <map>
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

// Whether pictures show what lies under them: an opaque picture (the table under everything) drops
// its alpha and takes the pixel format of the renderer's window, so that drawing it is a plain copy.
enum class PictureAlpha { Kept, Opaque };

// A painted picture's texture and, for a picture with a solid middle (a card, a panel), that
// middle again in the window's pixel format, so that it can be copied without blending: blending
// is a cost for every pixel, and only the edges have anything to blend.
struct PaintedPicture {
  TexturePointer texture;
  TexturePointer solid;
  // Where the solid middle lies in the picture; empty when it has none.
  SDL_Rect solidPart{};
};

// A picture painted on a thread of its own, begun before the renderer that draws it may exist
// (the felt, while the window opens) for the size it is expected at: the renderer's pictures take
// it, and its first Find at that size only takes the surface painted. Without threads, nothing is
// painted ahead.
class PictureAhead {
 public:
  PictureAhead() = default;
  // `paint` must share nothing with other painting.
  PictureAhead(std::string name, int widthPixels, int heightPixels, std::function<SDL_Surface*()> paint);

 private:
  friend class PictureTextures;

  std::string name_;
  int widthPixels_ = 0;
  int heightPixels_ = 0;
  std::future<SurfacePointer> surface_;
  // The pixel format the painted picture goes into, known once the window is open; a picture
  // never taken keeps the format it was painted in. It goes before the painting, which waits for
  // it: the painting's end is waited for as it goes.
  std::promise<Uint32> format_;
};

// The textures of painted pictures, one per name, pixel size and colour, painted on first use. A
// picture is made in the colour it is drawn in, worked out as the renderer would modulate it
// while drawing, so that drawing it is the renderer's plain blend; only its alpha is modulated
// when drawn, as that is what fades.
class PictureTextures {
 public:
  PictureTextures(SDL_Renderer* renderer, PaintPicture paint, PictureAlpha alpha = PictureAlpha::Kept);

  // The picture at this size, ready to be drawn in `colour`; none for a picture that cannot be
  // painted.
  [[nodiscard]] const PaintedPicture* Find(const std::string& name, int widthPixels, int heightPixels,
                                           SDL_Color colour);
  // The picture painted ahead is drawn at its first Find at the size it was painted for.
  void TakeAhead(PictureAhead ahead);
  void EndFrame();
  // Drops every texture the frame being drawn did not use.
  void KeepOnlyThisFrame() { textures_.KeepOnlyThisRound(); }
  void ForgetTextures() { textures_.Clear(); }
  [[nodiscard]] std::size_t size() const { return textures_.size(); }

 private:
  using PictureKey = std::tuple<std::string, int, int>;
  // The picture's key and its colour's red, green and blue.
  using ColouredKey = std::tuple<std::string, int, int, Uint32>;

  [[nodiscard]] PaintedPicture Paint(const std::string& name, int widthPixels, int heightPixels, SDL_Color colour);
  [[nodiscard]] PaintedPicture WithSolidPart(TexturePointer texture, SDL_Surface* surface) const;
  [[nodiscard]] SurfacePointer PaintedSurface(const std::string& name, int widthPixels, int heightPixels);
  // The pixel format of the renderer's window; unknown for a renderer without one.
  [[nodiscard]] Uint32 WindowFormat() const;

  SDL_Renderer* renderer_;
  PaintPicture paint_;
  PictureAlpha alpha_;
  RecentlyUsedCache<ColouredKey, PaintedPicture> textures_{120};
  std::map<PictureKey, std::future<SurfacePointer>> paintedAhead_;
  std::set<std::string> reportedNames_;
};

}  // namespace platform::sdl
