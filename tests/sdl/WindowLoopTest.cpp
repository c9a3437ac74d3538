#include "platform/sdl/WindowLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL_image.h>

#include "platform/Engine.h"
#include "platform/sdl/SdlHandles.h"
#include "tests/sdl/QuietFrontEnd.h"
#include "tests/support/TemporaryDirectory.h"

namespace platform::sdl {
namespace {

// The loop runs on SDL's dummy video driver, which needs no display.
class WindowLoopTest : public ::testing::Test {
 protected:
  WindowLoopTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine_.LoadScene();
  }
  // Settings whose hook lets `frames` frames run.
  [[nodiscard]] WindowSettings RunningFrames(int frames) {
    WindowSettings settings;
    settings.visibility = WindowVisibility::Hidden;
    settings.beforeFrame = [this, frames] { return engine_.clock().frame() < frames; };
    return settings;
  }

  testing::QuietFrontEnd frontEnd_;
  Engine engine_{frontEnd_, [](Scene&) {}};
  klondike::TemporaryDirectory directory_;
};

TEST_F(WindowLoopTest, RunsFramesUntilTheHookSaysStop) {
  EXPECT_EQ(RunWindow(engine_, RunningFrames(3)), 0);
  EXPECT_EQ(engine_.clock().frame(), 3);
}

TEST_F(WindowLoopTest, FramesLastTheRealTimeBetweenThemAtMostATenthOfASecond) {
  ASSERT_EQ(RunWindow(engine_, RunningFrames(3)), 0);
  EXPECT_GT(engine_.clock().time(), 0);
  EXPECT_LE(engine_.clock().deltaTime(), 0.1F);
}

TEST_F(WindowLoopTest, CameraScreenIsTheWindowsPixelSize) {
  WindowSettings settings = RunningFrames(1);
  settings.width = 300;
  settings.height = 200;
  ASSERT_EQ(RunWindow(engine_, settings), 0);
  EXPECT_EQ(engine_.camera().screenWidth(), 300);
  EXPECT_EQ(engine_.camera().screenHeight(), 200);
}

TEST_F(WindowLoopTest, WritesWhatTheWindowShowsAtTheEnd) {
  WindowSettings settings = RunningFrames(1);
  settings.width = 120;
  settings.height = 80;
  settings.screenshotPath = (directory_.path() / "window.png").string();
  ASSERT_EQ(RunWindow(engine_, settings), 0);
  const SurfacePointer image(IMG_Load(settings.screenshotPath->c_str()));
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 120);
  EXPECT_EQ(image->h, 80);
}

TEST_F(WindowLoopTest, UnwritableScreenshotGivesAFailingExitCode) {
  WindowSettings settings = RunningFrames(1);
  settings.screenshotPath = (directory_.path() / "missing" / "window.png").string();
  EXPECT_EQ(RunWindow(engine_, settings), 1);
}

TEST_F(WindowLoopTest, NoDisplayGivesAFailingExitCodeInsteadOfAnInvisibleGame) {
  if (std::filesystem::exists("/dev/dri")) {
    GTEST_SKIP() << "SDL could take over the screen through the kernel's display driver";
  }
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(RunWindow(engine_, RunningFrames(1)), 1);
  EXPECT_EQ(engine_.clock().frame(), 0);
}

}  // namespace
}  // namespace platform::sdl
