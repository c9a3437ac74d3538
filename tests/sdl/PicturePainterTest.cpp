/*
 * Paints the game's pictures by name and size and inspects the pixels, since there are no
 * reference images to compare with. The tests look for properties a player depends on: exact
 * sizes, red ink only on red suits, transparent corners, and cards that can be told apart even by
 * a corner. One painter is shared by the suite, made after SDL_ttf starts and dropped before it
 * stops. Names and sizes that cannot be painted must give null.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/FontFiles.h"
#include "platform/sdl/PicturePainter.h"
#include "tests/support/GameCatalogue.h"

namespace platform::sdl {
namespace {

struct Pixel {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
};

// Paint hands back a raw surface that the caller has to free. Wrapping it at once releases it even
// when an ASSERT leaves the test early.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The regular DejaVu Sans, as the game passes it, found the way the game finds it.
std::string FindFontFile() {
  // When the search finds nothing, a usual Linux path is tried without checking that the file
  // exists.
  return LocateFontFile("DejaVu Sans", FontWeight::Regular).value_or("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

// Gives 4 * 13 = 52 names, from "card/CA" to "card/SK"; the tens have a two-digit value, as in
// "card/H10".
std::vector<std::string> FaceNames() {
  std::vector<std::string> names;
  for (const char suit : {'C', 'D', 'H', 'S'}) {
    for (const char* value : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {
      names.push_back(std::string("card/") + suit + value);
    }
  }
  return names;
}

const std::vector<std::string> kOtherNames = {"card/back",      "stock",         "outline/foundation",
                                              "outline/column", "outline/stock", "table"};

// Needs four bytes per pixel in the order red, green, blue, alpha, which is what
// SDL_PIXELFORMAT_RGBA32 means on either byte order. Rows are stepped by pitch, as it may exceed
// width * 4. The position is not checked against the surface.
Pixel PixelAt(const SDL_Surface& surface, int x, int y) {
  const auto* bytes = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Counts the pixels of a region, x in [left, right) and y in [top, bottom), that `test` accepts.
int CountPixels(const SDL_Surface& surface, SDL_Rect region, const std::function<bool(Pixel)>& test) {
  int count = 0;
  for (int y = region.y; y < region.y + region.h; ++y) {
    for (int x = region.x; x < region.x + region.w; ++x) {
      count += test(PixelAt(surface, x, y)) ? 1 : 0;
    }
  }
  return count;
}

// Copies row by row to leave out the padding that pitch may add, whose bytes could make equal
// pictures compare as different.
std::vector<std::uint8_t> BytesOf(const SDL_Surface& surface, SDL_Rect region) {
  std::vector<std::uint8_t> bytes;
  for (int y = region.y; y < region.y + region.h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    bytes.insert(bytes.end(), row + region.x * 4, row + (region.x + region.w) * 4);
  }
  return bytes;
}

// Accepts solid red only: (200, 40, 40) at full alpha counts, while the pale blend (255, 180, 180)
// at a smoothed edge does not.
bool IsRed(Pixel pixel) {
  return pixel.alpha > 200 && pixel.red > 150 && pixel.green < 90 && pixel.blue < 90;
}

class PicturePainterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    painter_ = std::make_unique<PicturePainter>(klondike::GameCatalogue(), FindFontFile());
  }
  static void TearDownTestSuite() {
    // The painter goes first, so that a font it may still hold is closed while SDL_ttf is running.
    painter_.reset();
    TTF_Quit();
  }

  static Surface Paint(const std::string& name, int width, int height) {
    return Surface(painter_->Paint(name, width, height));
  }

  static std::unique_ptr<PicturePainter> painter_;
};

std::unique_ptr<PicturePainter> PicturePainterTest::painter_;

TEST_F(PicturePainterTest, PaintsEveryPictureAtTheAskedSize) {
  std::vector<std::string> names = FaceNames();
  names.insert(names.end(), kOtherNames.begin(), kOtherNames.end());
  // Besides two card-like sizes there is a tiny one, and one wider than high, which does not fit a
  // card's proportions.
  const std::vector<SDL_Point> sizes = {{67, 94}, {200, 280}, {9, 13}, {120, 60}};
  for (const std::string& name : names) {
    for (const SDL_Point size : sizes) {
      const Surface picture = Paint(name, size.x, size.y);
      ASSERT_NE(picture, nullptr) << name << " at " << size.x << "x" << size.y;
      EXPECT_EQ(picture->w, size.x) << name;
      EXPECT_EQ(picture->h, size.y) << name;
      EXPECT_EQ(picture->format->format, SDL_PIXELFORMAT_RGBA32) << name;
    }
  }
}

TEST_F(PicturePainterTest, RedSuitsHaveRedInkAndBlackSuitsNone) {
  for (const std::string& name : FaceNames()) {
    const Surface face = Paint(name, 67, 94);
    ASSERT_NE(face, nullptr) << name;
    const int redPixels = CountPixels(*face, {0, 0, 67, 94}, IsRed);
    // "card/" fills positions 0 to 4, so position 5 is the suit letter.
    const bool redSuit = name[5] == 'D' || name[5] == 'H';
    if (redSuit) {
      EXPECT_GT(redPixels, 30) << name;
    } else {
      EXPECT_EQ(redPixels, 0) << name;
    }
  }
}

TEST_F(PicturePainterTest, CardsAreOpaqueInsideAndTransparentBeyondTheirRoundedCorners) {
  std::vector<std::string> names = FaceNames();
  names.insert(names.end(), {"card/back", "stock"});
  constexpr int width = 200;
  constexpr int height = 280;
  for (const std::string& name : names) {
    const Surface card = Paint(name, width, height);
    ASSERT_NE(card, nullptr) << name;
    for (const SDL_Point corner :
         {SDL_Point{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
      EXPECT_EQ(PixelAt(*card, corner.x, corner.y).alpha, 0) << name << " at " << corner.x << "," << corner.y;
    }
    // One pixel in from the middle of an edge must already be opaque, so the transparency belongs
    // to the corners and is not a margin around the card.
    EXPECT_EQ(PixelAt(*card, width / 2, 1).alpha, 255) << name << " along its top edge";
    EXPECT_EQ(PixelAt(*card, 1, height / 2).alpha, 255) << name << " along its left edge";
    EXPECT_EQ(PixelAt(*card, width / 2, height / 2).alpha, 255) << name << " in its middle";
  }
}

TEST_F(PicturePainterTest, EveryPictureDiffersFromEveryOther) {
  std::vector<std::string> names = FaceNames();
  names.insert(names.end(), kOtherNames.begin(), kOtherNames.end());
  std::set<std::vector<std::uint8_t>> seen;
  for (const std::string& name : names) {
    const Surface picture = Paint(name, 67, 94);
    ASSERT_NE(picture, nullptr) << name;
    // insert reports false when the same bytes are already in the set, which means an earlier name
    // gave an identical picture.
    EXPECT_TRUE(seen.insert(BytesOf(*picture, {0, 0, 67, 94})).second)
        << name << " looks like another picture";
  }
}

// In a column only the top 0.65 of a card's 2.24 units shows, and in the fanned waste only the
// left 0.5 of its 1.6: the corner where both meet must name every card on its own, and so
// must the turned corner.
TEST_F(PicturePainterTest, EachCornerIndexAloneTellsEveryCardApart) {
  for (const SDL_Point size : {SDL_Point{67, 94}, SDL_Point{200, 280}}) {
    // The shares are kept just below what shows, 0.5 / 1.6 = 31% of the width and 0.65 / 2.24 =
    // 29% of the height. Integer division gives 16 by 26 pixels for the 67 by 94 card and 50 by 78
    // for the larger one.
    const int cornerWidth = size.x * 25 / 100;
    const int cornerHeight = size.y * 28 / 100;
    std::set<std::vector<std::uint8_t>> topLeftCorners;
    std::set<std::vector<std::uint8_t>> bottomRightCorners;
    for (const std::string& name : FaceNames()) {
      const Surface face = Paint(name, size.x, size.y);
      ASSERT_NE(face, nullptr) << name;
      const std::vector<std::uint8_t> topLeft = BytesOf(*face, {0, 0, cornerWidth, cornerHeight});
      const std::vector<std::uint8_t> bottomRight =
          BytesOf(*face, {size.x - cornerWidth, size.y - cornerHeight, cornerWidth, cornerHeight});
      EXPECT_TRUE(topLeftCorners.insert(topLeft).second) << name << " at " << size.x << "x" << size.y;
      EXPECT_TRUE(bottomRightCorners.insert(bottomRight).second) << name << " at " << size.x << "x" << size.y;
    }
  }
}

TEST_F(PicturePainterTest, EmptyPlacesAreTranslucentAndTheTableOpaque) {
  for (const std::string name : {"outline/foundation", "outline/column", "outline/stock"}) {
    const Surface place = Paint(name, 67, 94);
    ASSERT_NE(place, nullptr) << name;
    // No pixel may be fully opaque, yet more than 200 of the 67 * 94 = 6298 must be drawn at all,
    // or an empty picture would pass.
    EXPECT_EQ(CountPixels(*place, {0, 0, 67, 94}, [](Pixel pixel) { return pixel.alpha == 255; }), 0) << name;
    EXPECT_GT(CountPixels(*place, {0, 0, 67, 94}, [](Pixel pixel) { return pixel.alpha > 0; }), 200) << name;
  }
  const Surface table = Paint("table", 54, 96);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(CountPixels(*table, {0, 0, 54, 96}, [](Pixel pixel) { return pixel.alpha < 255; }), 0);
  const Pixel middle = PixelAt(*table, 27, 48);
  EXPECT_GT(middle.green, middle.red);
  EXPECT_GT(middle.green, middle.blue);
}

// The keyboard's ring marks a card without hiding it: opaque along its edge, clear inside.
TEST_F(PicturePainterTest, TheFocusRingIsAnOutlineWithNothingInside) {
  const Surface ring = Paint("outline/focus", 72, 98);
  ASSERT_NE(ring, nullptr);
  // The region leaves out 6 pixels on each side, as 72 - 12 = 60 and 98 - 12 = 86. The ring may be
  // drawn only within that border.
  EXPECT_EQ(CountPixels(*ring, {6, 6, 60, 86}, [](Pixel pixel) { return pixel.alpha > 0; }), 0);
  EXPECT_EQ(PixelAt(*ring, 1, 49).alpha, 255);
  EXPECT_EQ(PixelAt(*ring, 36, 1).alpha, 255);
}

TEST_F(PicturePainterTest, UnknownNamesAndUnpaintableSizesGiveNothing) {
  // Several of these are near misses, such as "card/H1" and "card/H11" around the ten, or
  // "card/Hk" and "Table" with the wrong case: a name must match exactly, not by its beginning.
  for (const std::string name : {"", "card/", "card/H", "card/H1", "card/H11", "card/HKK", "card/Hk",
                                 "card/XK", "cards/HK", "card/back2", "Table", "outline/", "outline/waste"}) {
    EXPECT_EQ(Paint(name, 67, 94), nullptr) << '"' << name << '"';
  }
  // Covers zero, negative and oversized requests; 8000 by 8000 would take 64 million pixels, or
  // 256 million bytes at four each.
  for (const SDL_Point size : {SDL_Point{0, 94}, {67, 0}, {-67, -94}, {100000, 10}, {8000, 8000}}) {
    EXPECT_EQ(Paint("card/HK", size.x, size.y), nullptr) << size.x << "x" << size.y;
  }
}

TEST_F(PicturePainterTest, AMissingFontStillPaintsCardsWithoutText) {
  // A font that cannot be opened must not stop the painter from being made or from painting. Some
  // red must still appear, but the count of 30 asked for elsewhere is not, as the text's share of
  // the ink is gone.
  const PicturePainter withoutFont(klondike::GameCatalogue(), "/nonexistent/font.ttf");
  const Surface face(withoutFont.Paint("card/HK", 67, 94));
  ASSERT_NE(face, nullptr);
  EXPECT_GT(CountPixels(*face, {0, 0, 67, 94}, IsRed), 0);
}

}  // namespace
}  // namespace platform::sdl
