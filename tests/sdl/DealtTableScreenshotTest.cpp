#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/sdl/Screenshot.h"
#include "scene/TableLayout.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableScreen.h"

namespace klondike {
namespace {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The screenshot's pixel at a world point.
Rgb PixelAtWorldPoint(const SDL_Surface& surface, platform::Vector3 point) {
  const platform::ScreenPoint pixel = TableScreenPoint(point);
  const auto* bytes = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<int>(pixel.y) * surface.pitch +
                      static_cast<int>(pixel.x) * 4;
  return {bytes[0], bytes[1], bytes[2]};
}

bool IsWhite(Rgb pixel) { return pixel.red > 220 && pixel.green > 220 && pixel.blue > 220; }
bool IsBlue(Rgb pixel) { return pixel.blue > pixel.red + 40 && pixel.blue > pixel.green; }
bool IsFelt(Rgb pixel) { return pixel.green > pixel.red + 30 && pixel.green > pixel.blue + 20; }

TEST(DealtTableScreenshot, ShowsFacesBacksTheStockAndEmptyFoundations) {
  TemporaryDirectory directory;
  TableGame game({.deck = DeckDealing({{{"CA"}, {}, {}, {}, {}, {}, {}}})});
  game.FinishDeal();
  const std::string path = (directory.path() / "table.png").string();
  ASSERT_TRUE(platform::sdl::WriteScreenshot(game.engine(), path));

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(surface->w, kDefaultScreenWidth);
  ASSERT_EQ(surface->h, kDefaultScreenHeight);

  const float halfWidth = layout::kCardSize.width / 2;
  const float halfHeight = layout::kCardSize.height / 2;
  // The ace of clubs alone in column 0: a white face around its one large pip.
  EXPECT_TRUE(IsWhite(PixelAtWorldPoint(*surface, {layout::ColumnX(0) + halfWidth * 0.7F, layout::kColumnsY, 0})));
  // The visible strip of column 6's deepest card, face down, and the stock: the blue back.
  EXPECT_TRUE(IsBlue(PixelAtWorldPoint(*surface, {layout::ColumnX(6), layout::kColumnsY + halfHeight - 0.18F, 0})));
  EXPECT_TRUE(IsBlue(PixelAtWorldPoint(*surface, {layout::ColumnX(0), layout::kTopRowY, 0})));
  // An empty foundation: its outline lets the felt show through.
  EXPECT_TRUE(IsFelt(PixelAtWorldPoint(*surface, {layout::ColumnX(5) + halfWidth * 0.5F, layout::kTopRowY - halfHeight * 0.6F, 0})));
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace klondike
