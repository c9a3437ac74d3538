#include "platform/sdl/FirstFrameNotice.h"

#include <gtest/gtest.h>

#include <regex>

namespace platform::sdl {
namespace {

TEST(FirstFrameNoticeTest, TellsTheMillisecondsSinceTheProcessStarted) {
  EXPECT_TRUE(std::regex_match(FirstFrameNotice(), std::regex("first frame shown [0-9]+ ms after the process started")))
      << FirstFrameNotice();
}

}  // namespace
}  // namespace platform::sdl
