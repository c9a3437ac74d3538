#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <SDL_image.h>

#include "platform/sdl/SdlHandles.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/SavedConsent.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

// A headless run's screenshot was always of the default window's size, so a script could not
// show how the game looks on a screen of another shape.
TEST(ResizedRunScreenshot, AHeadlessRunShowsTheScreenItsScriptResized) {
  const TemporaryDirectory directory;
  SaveConsentUnlessSaved(directory.path());
  const std::string script = directory.File("turn.txt");
  std::ofstream(script) << "frames 10\nresize 960 540\nframes 10\n";
  const std::string shot = directory.File("shot.png");
  const ProcessResult result = RunGame("--headless --seed 3 --data-dir " + directory.path().string() + " --script " +
                                       script + " --screenshot " + shot);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const platform::sdl::SurfacePointer image(IMG_Load(shot.c_str()));
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 960);
  EXPECT_EQ(image->h, 540);
}

}  // namespace
}  // namespace klondike
