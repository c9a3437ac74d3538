/*
 * Plays the designed deal by script at two levels. The first tests drive a TableGame in process
 * and look at its state dump or the script's failure message. The others start the built game
 * through the shell, with script, saved data, dumps and error output in one temporary directory,
 * and read those files once the process has ended.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/wait.h>

#include "tests/support/DeckDesign.h"
#include "tests/support/SavedConsent.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

Pile RunDeck() { return DeckDealing({{{"CA"}, {}, {"S9"}, {"H8"}, {"C7"}, {"D10"}, {}}}); }

TEST(ScriptedGame, TheStateDumpReportsTheHistoryTheFlagsAndTheShownControls) {
  TableGame game({.deck = RunDeck()});
  game.FinishDeal();
  nlohmann::json state = game.Dump();
  EXPECT_EQ(state["UItoggled"], false);
  EXPECT_EQ(state["history"], 0);
  EXPECT_EQ(state["hint"], false);
  EXPECT_EQ(state["autoComplete"], false);
  EXPECT_EQ(state["autoCompleteHasStarted"], false);
  EXPECT_EQ(state["shown"]["autoCompleteButton"], false);
  EXPECT_EQ(state["shown"]["playACard"], false);

  ASSERT_TRUE(game.RunScript("tap-object StockButton\nwait 0.4\ntap-card H8\ntap-card S9\nwait 0.4"));
  state = game.Dump();
  // The stock tap and the move of H8 onto S9 add one entry each; tapping H8 to select it adds
  // none.
  EXPECT_EQ(state["history"], 2);
  EXPECT_EQ(state["autoComplete"], true);
}

TEST(ScriptedGame, PressingAHiddenControlStopsTheScriptWithItsLine) {
  TableGame game({.deck = RunDeck()});
  game.FinishDeal();
  const ::testing::AssertionResult pressed = game.RunScript("frames 1\npress autocomplete");
  ASSERT_FALSE(pressed);
  EXPECT_STREQ(pressed.message(), "script:2: control autocomplete is not shown");
}

class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device entropy;
    // The random suffix keeps test processes running side by side out of each other's files.
    directory_ = std::filesystem::temp_directory_path() / ("klondike-script-" + std::to_string(entropy()));
    std::filesystem::create_directories(directory_ / "data");
    SaveConsentUnlessSaved(directory_ / "data");
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  // Runs the game headless on the designed deal with the script; returns the exit code.
  int Run(const std::string& script) {
    // The temporary stream closes at the end of this statement, so the script is wholly on disk
    // before the game starts.
    std::ofstream(directory_ / "script.txt") << script;
    std::string deck;
    for (const std::string& name : RunDeck()) {
      deck += (deck.empty() ? "" : ",") + name;
    }
    const std::string command = std::string(KLONDIKE_EXECUTABLE) + " --headless --data-dir " +
                                (directory_ / "data").string() + " --deck " + deck + " --script " +
                                (directory_ / "script.txt").string() + " --dump " + (directory_ / "end.json").string() +
                                " 2>" + (directory_ / "stderr.txt").string();
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, so it must be unpacked; -1 means the
    // shell itself did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  [[nodiscard]] nlohmann::json ReadDump(const std::string& name) const {
    // A missing or cut-off dump makes parse throw, which fails the test.
    return nlohmann::json::parse(std::ifstream(directory_ / name));
  }

  // Each run's redirection truncates stderr.txt, so this sees the latest run only; an empty or
  // absent file gives an empty string.
  [[nodiscard]] std::string LastErrorLine() const {
    std::ifstream file(directory_ / "stderr.txt");
    std::string line;
    std::string last;
    while (std::getline(file, line)) {
      last = line;
    }
    return last;
  }

  std::filesystem::path directory_;
};

TEST_F(Executable, AScriptMovesARunAndUndoesIt) {
  // The dump in mid-script catches the table before the undo, so one run yields both states:
  // history 1 in moved.json, 0 in end.json.
  ASSERT_EQ(Run("frames 40\ntap-card H8\ntap-card S9\nwait 0.4\ndump " + (directory_ / "moved.json").string() +
                "\npress undo\nframes 2\n"),
            0)
      << LastErrorLine();
  const nlohmann::json moved = ReadDump("moved.json");
  EXPECT_EQ(moved["history"], 1);
  EXPECT_EQ(moved["bottoms"][2].back(), "H8");
  EXPECT_EQ(moved["selection"], nullptr);

  const nlohmann::json end = ReadDump("end.json");
  EXPECT_EQ(end["history"], 0);
  EXPECT_EQ(end["bottoms"][2].back(), "S9");
  EXPECT_EQ(end["bottoms"][3].back(), "H8");
  const auto& log = end["log"];
  for (const char* line : {"Clicked on CardH8", "Clicked on CardS9", "stackable"}) {
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  }
  const auto& sounds = end["sounds"];
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "cardStack"), sounds.end());
  EXPECT_EQ(sounds.back(), "undo");
}

TEST_F(Executable, AScriptPressingAHiddenControlFailsWithItsLine) {
  EXPECT_EQ(Run("frames 40\npress autocomplete\n"), 1);
  // Searched for rather than compared whole, since the executable is given the script's full path.
  EXPECT_NE(LastErrorLine().find("script.txt:2: control autocomplete is not shown"), std::string::npos)
      << LastErrorLine();
}

}  // namespace
}  // namespace klondike
