/*
 * Writes screenshots of a scene with a single card and checks the file, the camera and the
 * failures. The fixture's engine is loaded but runs no frames, so the picture comes straight from
 * the scene. Files go into a temporary directory of the test's own.
 */
#include "platform/sdl/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <SDL_image.h>

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/SdlHandles.h"
#include "tests/sdl/QuietFrontEnd.h"
#include "tests/support/TemporaryDirectory.h"

namespace platform::sdl {
namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest() { engine_.LoadScene(); }

  [[nodiscard]] std::string PathOf(const std::string& name) const { return directory_.File(name); }

  testing::QuietFrontEnd frontEnd_;
  Engine engine_{frontEnd_, [](Scene& scene) {
                   scene.CreateObject("card", {}).AddComponent<SpriteRenderer>().sprite = {"card/HA"};
                 }};
  klondike::TemporaryDirectory directory_;
};

TEST_F(ScreenshotTest, HeadlessScreenshotIsAPngOfTheAskedSize) {
  const std::string path = PathOf("shot.png");
  ASSERT_TRUE(WriteScreenshot(engine_, path, {54, 96}));
  // Loading the file back proves that it is a readable image, beyond the reported success.
  const SurfacePointer image(IMG_Load(path.c_str()));
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 54);
  EXPECT_EQ(image->h, 96);
}

TEST_F(ScreenshotTest, HeadlessScreenshotLeavesTheCameraAlone) {
  // This size differs from the screenshot's in both directions, so a size left behind on the
  // camera would show.
  engine_.camera().SetScreenSize(300, 200);
  ASSERT_TRUE(WriteScreenshot(engine_, PathOf("shot.png"), {54, 96}));
  EXPECT_EQ(engine_.camera().screenWidth(), 300);
  EXPECT_EQ(engine_.camera().screenHeight(), 200);
}

TEST_F(ScreenshotTest, UnwritablePathFailsWithoutAFile) {
  const std::string path = PathOf("no such directory/shot.png");
  EXPECT_FALSE(WriteScreenshot(engine_, path, {54, 96}));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ScreenshotTest, SizeWithoutPixelsFails) {
  // Zero and negative are tried on different sides, so both width and height have to be checked.
  EXPECT_FALSE(WriteScreenshot(engine_, PathOf("shot.png"), {0, 96}));
  EXPECT_FALSE(WriteScreenshot(engine_, PathOf("shot.png"), {54, -1}));
}

}  // namespace
}  // namespace platform::sdl
