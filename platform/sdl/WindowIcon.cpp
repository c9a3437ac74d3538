#include "platform/sdl/WindowIcon.h"

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {
namespace {

constexpr int kIconSide = 64;
// A card's width to its height, as the table lays the cards out (1.6 by 2.24 units).
constexpr float kCardShape = 1.6F / 2.24F;

}  // namespace

SDL_Surface* PaintWindowIcon(const PaintPicture& paint, const std::string& cardPicture) {
  const int cardWidth = static_cast<int>(kIconSide * kCardShape);
  const SurfacePointer card(paint(cardPicture, cardWidth, kIconSide));
  SurfacePointer icon(SDL_CreateRGBSurfaceWithFormat(0, kIconSide, kIconSide, 32, SDL_PIXELFORMAT_RGBA32));
  if (!card || !icon) {
    return nullptr;
  }
  SDL_FillRect(icon.get(), nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
  // Copied as it is, its transparent corners included.
  SDL_SetSurfaceBlendMode(card.get(), SDL_BLENDMODE_NONE);
  SDL_Rect place{(kIconSide - cardWidth) / 2, 0, cardWidth, kIconSide};
  SDL_BlitSurface(card.get(), nullptr, icon.get(), &place);
  return icon.release();
}

}  // namespace platform::sdl
