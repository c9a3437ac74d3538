/*
 * Checks the wording of the start-up reports with regular expressions, because the times in them
 * differ from run to run.
 */
#include "platform/sdl/FirstFrameNotice.h"

#include <gtest/gtest.h>

#include <regex>

namespace platform::sdl {
namespace {

TEST(FirstFrameNoticeTest, TellsTheMillisecondsSinceTheProcessStarted) {
  EXPECT_TRUE(std::regex_match(FirstFrameNotice(), std::regex("first frame shown [0-9]+ ms after the process started")))
      << FirstFrameNotice();
}

// The timeline names each step with when it ended and how long it took, in the order they came.
TEST(FirstFrameNoticeTest, TimelineListsTheStepsInTheirOrder) {
  // The marks are kept outside the test, so the checks look for these two names and do not demand
  // that the timeline hold nothing else.
  MarkStartUpStep("first step");
  MarkStartUpStep("second step");
  const std::string timeline = StartUpTimeline();
  // Matches a line such as " 12.3 +4.5  first step": the end time, the duration with its plus
  // sign, then two spaces and the name.
  const std::regex step(" +[0-9]+\\.[0-9] +\\+[0-9]+\\.[0-9]  (first|second) step\n");
  EXPECT_TRUE(std::regex_search(timeline, std::regex("^start-up: ms after the process started, ms the step took\n")))
      << timeline;
  const std::size_t first = timeline.find("first step");
  const std::size_t second = timeline.find("second step");
  ASSERT_NE(first, std::string::npos) << timeline;
  ASSERT_NE(second, std::string::npos) << timeline;
  EXPECT_LT(first, second);
  EXPECT_EQ(std::distance(std::sregex_iterator(timeline.begin(), timeline.end(), step), std::sregex_iterator()), 2)
      << timeline;
}

}  // namespace
}  // namespace platform::sdl
