#include "platform/sdl/WindowLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include <SDL_image.h>

#include "platform/Engine.h"
#include "platform/sdl/SdlHandles.h"
#include "tests/sdl/QuietFrontEnd.h"
#include "tests/sdl/WindowEvents.h"
#include "tests/support/TemporaryDirectory.h"

namespace platform::sdl {
namespace {

void PushWindowEvent(SDL_WindowEventID what) {
  SDL_Event event = testing::WindowEvent(what);
  SDL_PushEvent(&event);
}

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

// Opening the display read the locale's whole table of compose sequences, for typed text the game
// never takes: a third of the bare window's start. A table named in the environment stays.
TEST_F(WindowLoopTest, OpeningTheWindowReadsNoComposeTableUnlessOneIsNamed) {
  const std::string named = (directory_.path() / "Compose").string();
  for (const std::optional<std::string>& given : {std::optional<std::string>{}, std::optional<std::string>{named}}) {
    if (given.has_value()) {
      setenv("XCOMPOSEFILE", given->c_str(), 1);
    } else {
      unsetenv("XCOMPOSEFILE");
    }
    ASSERT_EQ(RunWindow(engine_, RunningFrames(1)), 0);
    const char* composeFile = std::getenv("XCOMPOSEFILE");
    ASSERT_NE(composeFile, nullptr);
    EXPECT_EQ(std::string(composeFile), given.value_or("/dev/null"));
  }
  unsetenv("XCOMPOSEFILE");
}

// The first window was always 540x960 and opened partly off a 768 pixel tall screen; SDL's
// dummy display is 1024x768.
TEST_F(WindowLoopTest, FirstWindowFitsTheDisplayInTheGamesShape) {
  ASSERT_EQ(RunWindow(engine_, RunningFrames(1)), 0);
  const float width = engine_.camera().screenWidth();
  const float height = engine_.camera().screenHeight();
  EXPECT_LE(height, 768);
  EXPECT_GE(height, 600);
  EXPECT_NEAR(width / height, 9.0F / 16.0F, 0.01F);
}

// SIGHUP took its default action and ended the process on the spot; each of these signals now
// ends the loop as closing the window does, and the handler there before comes back.
TEST_F(WindowLoopTest, SignalsEndTheLoopAsAClose) {
  for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
    struct sigaction ignoring {};
    ignoring.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(signal, &ignoring, &before);
    WindowSettings settings = RunningFrames(1000);
    const std::int64_t firstFrame = engine_.clock().frame();
    settings.beforeFrame = [this, signal, firstFrame] {
      if (engine_.clock().frame() == firstFrame + 2) {
        std::raise(signal);
      }
      return engine_.clock().frame() < firstFrame + 1000;
    };
    EXPECT_EQ(RunWindow(engine_, settings), 0) << signal;
    EXPECT_EQ(engine_.clock().frame(), firstFrame + 2) << signal;
    struct sigaction after {};
    sigaction(signal, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << signal;
  }
}

// Counts the notices that the application leaves.
class LeavingCounter : public ComponentOf<LeavingCounter> {
 public:
  void OnApplicationLeaving() override { ++heard; }
  int heard = 0;
};

void BuildListeners(Scene& scene) {
  scene.CreateObject("shown").AddComponent<LeavingCounter>();
  scene.CreateObject("hidden").AddComponent<LeavingCounter>();
  scene.Find("hidden")->SetActive(false);
}

// Settings and the consent changed since the last save were lost when the application ended or
// the system ended it in the background: the game heard of neither.
TEST_F(WindowLoopTest, TheGameHearsOfGoingToTheBackgroundOfBeingEndedAndOfTheLoopsEnd) {
  Engine engine(frontEnd_, BuildListeners);
  engine.LoadScene();
  WindowSettings settings;
  settings.visibility = WindowVisibility::Hidden;
  settings.beforeFrame = [&engine] {
    if (engine.clock().frame() == 2) {
      for (const SDL_EventType type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND, SDL_APP_TERMINATING}) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
      }
    }
    return engine.clock().frame() < 5;
  };
  ASSERT_EQ(RunWindow(engine, settings), 0);
  for (const char* name : {"shown", "hidden"}) {
    EXPECT_EQ(engine.scene().FindEvenIfHidden(name)->RequireComponent<LeavingCounter>().heard, 3) << name;
  }
}

// Frames ran and the game's clock counted while the window was minimised.
TEST_F(WindowLoopTest, MinimisedWindowRunsNoFrameAndTheClockSkipsThePause) {
  constexpr std::int64_t kMinimisedAt = 3;
  std::atomic<bool> restored = false;
  std::thread restorer;
  int framesWhileMinimised = 0;
  float frameAfterThePause = 0;
  WindowSettings settings = RunningFrames(kMinimisedAt + 3);
  settings.beforeFrame = [&] {
    const std::int64_t frame = engine_.clock().frame();
    if (frame == kMinimisedAt) {
      PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
      restorer = std::thread([&restored] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        restored = true;
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
      });
    } else if (frame > kMinimisedAt && !restored) {
      ++framesWhileMinimised;
    }
    if (frame == kMinimisedAt + 1) {
      frameAfterThePause = engine_.clock().deltaTime();
    }
    return frame < kMinimisedAt + 3;
  };
  EXPECT_EQ(RunWindow(engine_, settings), 0);
  restorer.join();
  EXPECT_EQ(framesWhileMinimised, 0);
  EXPECT_NEAR(frameAfterThePause, 1.0F / 60.0F, 0.001F);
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
