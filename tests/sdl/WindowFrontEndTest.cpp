/*
 * Checks where a WindowFrontEnd keeps its data and when its log lines reach standard error. Every
 * front end is pointed at a temporary directory, by its settings or through the environment.
 */
#include "platform/sdl/WindowFrontEnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/TemporaryDirectory.h"

namespace platform::sdl {
namespace {

class WindowFrontEndTest : public ::testing::Test {
 protected:
  // Set before a test builds its front end, so that no sound device is needed.
  WindowFrontEndTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // Must stay ahead of `directory_`, which is initialised from it.
  klondike::TemporaryDirectory scratch_;
  const std::filesystem::path& directory_ = scratch_.path();
};

TEST_F(WindowFrontEndTest, GivenDataDirectoryIsMadeAndHasNoTrailingSeparator) {
  WindowFrontEnd frontEnd({.dataDirectory = (directory_ / "save").string() + "/"});
  EXPECT_EQ(frontEnd.PersistentDataPath(), (directory_ / "save").string());
  EXPECT_TRUE(std::filesystem::is_directory(directory_ / "save"));
}

TEST_F(WindowFrontEndTest, ApplicationDataDirectoryIsTheGamesOwn) {
  setenv("XDG_DATA_HOME", directory_.c_str(), 1);
  WindowFrontEnd frontEnd;
  EXPECT_EQ(frontEnd.PersistentDataPath(), (directory_ / "KlondikePatience" / "Klondike").string());
  EXPECT_TRUE(std::filesystem::is_directory(frontEnd.PersistentDataPath()));
}

// The terminal showed the whole diagnostic log, naming face-down cards as they were clicked.
TEST_F(WindowFrontEndTest, LogGoesToStandardErrorOnlyWhenAsked) {
  for (const Diagnostics diagnostics : {Diagnostics::Quiet, Diagnostics::StandardError}) {
    WindowFrontEnd frontEnd({.dataDirectory = directory_.string(), .diagnostics = diagnostics});
    ::testing::internal::CaptureStderr();
    // Capturing starts once the front end is built, so anything printed while it starts up stays
    // out of the comparison.
    frontEnd.WriteLogLine("Clicked on CardS6");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              diagnostics == Diagnostics::StandardError ? "Clicked on CardS6\n" : "");
  }
}

}  // namespace
}  // namespace platform::sdl
