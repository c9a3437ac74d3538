/*
 * Checks that FoldedLogStream passes lines on and replaces the repeats of a line with a count once
 * the run ends.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/FoldedLogStream.h"

namespace platform {
namespace {

TEST(FoldedLogStream, WritesARunOfIdenticalLinesOnceWithACount) {
  struct Case {
    std::vector<std::string> lines;
    std::string written;
  };
  const std::vector<Case> cases{
      {{}, ""},
      {{"a"}, "a\n"},
      {{"a", "b", "a"}, "a\nb\na\n"},
      {{"a", "a"}, "a\n(the line above repeated 1 more time)\n"},
      {{"False", "False", "False", "True"}, "False\n(the line above repeated 2 more times)\nTrue\n"},
      {{"", "", "x"}, "\n(the line above repeated 1 more time)\nx\n"},
  };
  for (const Case& run : cases) {
    std::ostringstream stream;
    {
      // The inner scope destroys the folding stream before the text is compared, because a run
      // still open at the end gets its count only then.
      FoldedLogStream folded(stream);
      for (const std::string& line : run.lines) {
        folded.Write(line);
      }
    }
    EXPECT_EQ(stream.str(), run.written) << ::testing::PrintToString(run.lines);
  }
}

TEST(FoldedLogStream, ARunCountedEarlyStartsAfresh) {
  std::ostringstream stream;
  FoldedLogStream folded(stream);
  folded.Write("a");
  folded.Write("a");
  folded.EndRun();
  folded.Write("a");
  EXPECT_EQ(stream.str(), "a\n(the line above repeated 1 more time)\na\n");
}

}  // namespace
}  // namespace platform
