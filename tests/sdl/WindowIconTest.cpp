/*
 * Paints the window icon from the game's catalogue and looks at its size, its clear sides and its
 * red ink. The picture goes from the catalogue through PicturePainter to PaintWindowIcon.
 */
#include "platform/sdl/WindowIcon.h"

#include <gtest/gtest.h>

#include "platform/sdl/GamePictures.h"
#include "platform/sdl/PicturePainter.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TrueTypeSession.h"
#include "tests/support/GameCatalogue.h"

namespace platform::sdl {
namespace {

struct Rgba {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 0;
};

Rgba PixelAt(const SDL_Surface& surface, int x, int y) {
  const auto* pixel = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(WindowIcon, IsTheGamesOwnRedAceOnATransparentSquare) {
  // Declared first so that the font session outlasts the painter.
  const TrueTypeSession fonts;
  const PicturePainter painter(klondike::GameCatalogue(), PictureFontFile());
  const SurfacePointer icon(PaintWindowIcon(PaintWith(painter), klondike::GameCatalogue().iconPicture()));
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->w, 64);
  ASSERT_EQ(icon->h, 64);
  // PixelAt takes four bytes a pixel in this order, so another format must stop the test here.
  ASSERT_EQ(icon->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  // The card stands upright in the middle, with the square's sides left clear.
  EXPECT_EQ(PixelAt(*icon, 2, 32).alpha, 0);
  EXPECT_EQ(PixelAt(*icon, 61, 32).alpha, 0);
  EXPECT_EQ(PixelAt(*icon, 32, 4).alpha, 255);
  int redPixels = 0;
  for (int y = 0; y < icon->h; ++y) {
    for (int x = 0; x < icon->w; ++x) {
      const Rgba pixel = PixelAt(*icon, x, y);
      // Only opaque, strongly red pixels count; a smoothed edge that is partly clear does not.
      redPixels += pixel.alpha == 255 && pixel.red > 150 && pixel.green < 90 && pixel.blue < 90 ? 1 : 0;
    }
  }
  EXPECT_GT(redPixels, 40);
}

}  // namespace
}  // namespace platform::sdl
