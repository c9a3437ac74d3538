/*
 * Saves a game that awaits consent as a picture, before and after the three consents are pressed,
 * and compares the finish button's colour at one point.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/sdl/Screenshot.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableScreen.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

// The red, green and blue of a screenshot of the game at a world point.
std::array<int, 3> ShownColourAt(const TableGame& game, platform::Vector3 point) {
  const TemporaryDirectory directory;
  const std::string path = directory.File("consent.png");
  if (!platform::sdl::WriteScreenshot(game.engine(), path)) {
    ADD_FAILURE() << "no screenshot";
    return {};
  }
  SDL_Surface* loaded = IMG_Load(path.c_str());
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which the indexing
  // below relies on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  const platform::ScreenPoint pixel = TableScreenPoint(point);
  // The pitch is a row's length in bytes and may include padding. With a pitch of 2160, pixel (10,
  // 2) starts at byte 2 * 2160 + 10 * 4 = 4360.
  const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<int>(pixel.y) * surface->pitch +
                      static_cast<int>(pixel.x) * 4;
  const std::array<int, 3> colour{bytes[0], bytes[1], bytes[2]};
  SDL_FreeSurface(surface);
  return colour;
}

TEST(ConsentScreenshot, TheFinishButtonIsDrawnDimmedUntilItCanBePressed) {
  TableGame game({.consent = Consent::NotGiven});
  game.RunFrames(1);
  // Beside the label, on the button's own colour.
  const platform::Vector3 finish = game.PositionOf("finishButton");
  const platform::Vector3 onTheButton{finish.x + 3.2F, finish.y + 0.55F, 0};
  const std::array<int, 3> dimmed = ShownColourAt(game, onTheButton);
  ASSERT_TRUE(game.RunScript("press consent-privacy\npress consent-support\npress consent-ads"));
  const std::array<int, 3> pressable = ShownColourAt(game, onTheButton);
  // Blue minus red measures how strong the blue is: (60, 100, 200) gives 140, while a grey gives
  // 0.
  EXPECT_GT(pressable[2] - pressable[0], 90) << "a strong blue";
  EXPECT_LT(dimmed[2] - dimmed[0], 60) << "a washed-out grey blue";
  EXPECT_GT(dimmed[0], pressable[0] + 40) << "lighter, nearer the panel";
}

}  // namespace
}  // namespace klondike
