#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

constexpr const char* kConsent = "press consent-privacy\npress consent-support\npress consent-ads\npress consent-finish\n";

// A script switches the setting on, deals a new game and waits for the work off the frame loop;
// then asks where the game went wrong. The dumps show the setting, the label and the answer.
TEST(AnalysisScript, AScriptDealsAScreenedGameAndAsksWhereItWentWrong) {
  const TemporaryDirectory directory;
  const std::string script = directory.File("play.txt");
  std::ofstream(script) << kConsent << "wait 1\npress menu\npress winnable\npress restart\nwait-work\nwait 1.5\n"
                        << "dump " << directory.File("dealt.json") << "\n"
                        << "press menu\npress loss\nwait-work\nwait 0.5\n"
                        << "dump " << directory.File("asked.json") << "\n";
  std::vector<nlohmann::json> runs;
  for (const char* run : {"first", "second"}) {
    SCOPED_TRACE(run);
    const ProcessResult result = RunGame("--headless --ads offline --seed 21 --data-dir " + directory.File(run) +
                                         " --script " + script);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json dealt = nlohmann::json::parse(std::ifstream(directory.File("dealt.json")));
    EXPECT_EQ(dealt["winnableDealsOnly"], true);
    EXPECT_TRUE(dealt["winnable"]["label"].get<std::string>().starts_with("Winnable: solved in ")) << dealt["winnable"];
    EXPECT_EQ(dealt["cards"].size(), 28U);
    const nlohmann::json asked = nlohmann::json::parse(std::ifstream(directory.File("asked.json")));
    EXPECT_EQ(asked["shown"]["lossPanel"], true);
    EXPECT_EQ(asked["loss"]["verdict"], "stillWinnable") << "a screened deal with no move made";
    runs.push_back(dealt);
  }
  EXPECT_EQ(runs[0]["bottoms"], runs[1]["bottoms"]) << "the same seed screens the same deal";
  EXPECT_EQ(runs[0]["winnable"]["label"], runs[1]["winnable"]["label"]);
}

}  // namespace
}  // namespace klondike
