/*
 * Checks the saved game across separate runs of the real executable. One test leaves a game with a
 * known number of draws in a data directory, starts a second run there and reads from its dump
 * whether the game was resumed. The other kills runs at varying moments and decodes the file left
 * behind. Both save consent first, since no game is dealt without it, and both drive the game with
 * the same generated draw script.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cards/CardName.h"
#include "results/GameFileFormat.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/SavedConsent.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

// Each tapped draw adds one entry to the history, so a resumed game shows this number and a fresh
// one shows 0.
constexpr int kDrawsOfTheFirstRun = 3;

// The opening 40 frames leave time for the deal before the first tap. The frames between taps
// leave time for each draw, and a caller that uses longer frames can ask for fewer.
std::string DrawingScript(int draws, int framesBetween = 10) {
  std::string script = "frames 40\n";
  for (int draw = 0; draw < draws; ++draw) {
    script += "tap-object StockButton\nframes " + std::to_string(framesBetween) + "\n";
  }
  return script;
}

std::string CanonicalDeckText() {
  std::string text;
  for (const std::string& name : GenerateDeck()) {
    text += (text.empty() ? "" : ",") + name;
  }
  return text;
}

struct Launch {
  const char* name;
  std::string options;
  bool resumes;
};

// GoogleTest finds this by its name and the argument's type, and uses it to show the parameter in
// its messages.
void PrintTo(const Launch& launch, std::ostream* out) { *out << launch.name; }

class ResumeAtLaunch : public ::testing::TestWithParam<Launch> {};

// A plain launch resumes the game left behind; a run with a fixed deal, a seed or a script
// starts afresh, so that it plays the same each time, unless it is given --resume.
TEST_P(ResumeAtLaunch, OnlyWhereTheRunNeedNotBeRepeatable) {
  const TemporaryDirectory directory;
  const std::string data = directory.File("data");
  SaveConsentUnlessSaved(data);
  const std::string script = directory.File("draws.txt");
  std::ofstream(script) << DrawingScript(kDrawsOfTheFirstRun);
  const ProcessResult first = RunGame("--headless --seed 7 --script " + script + " --data-dir " + data);
  ASSERT_EQ(first.exitCode, 0) << first.output;

  const std::string idle = directory.File("idle.txt");
  // The idle script makes no move, so any history in the second run's dump was loaded and not
  // played.
  std::ofstream(idle) << "frames 1\n";
  const std::string dump = directory.File("dump.json");
  std::string options = GetParam().options;
  // The script's path is not known until the temporary directory exists, long after the parameters
  // are built. They therefore carry the four-letter word IDLE, which is replaced here.
  if (const auto at = options.find("IDLE"); at != std::string::npos) {
    options.replace(at, 4, idle);
  }
  const ProcessResult next = RunGame("--headless --frames 1 " + options + " --data-dir " + data + " --dump " + dump);
  ASSERT_EQ(next.exitCode, 0) << next.output;
  const nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(state["history"], GetParam().resumes ? kDrawsOfTheFirstRun : 0);
}

INSTANTIATE_TEST_SUITE_P(Options, ResumeAtLaunch,
                         ::testing::Values(Launch{"Plain", "", true}, Launch{"Seed", "--seed 7", false},
                                           Launch{"SeedAndResume", "--seed 7 --resume", true},
                                           Launch{"Deck", "--deck " + CanonicalDeckText(), false},
                                           Launch{"Script", "--script IDLE", false},
                                           Launch{"ScriptAndResume", "--script IDLE --resume", true}),
                         [](const ::testing::TestParamInfo<Launch>& info) { return info.param.name; });

// Starts the game without a shell, so that the returned id is the game's own and a SIGKILL sent to
// it stops the game itself. The argument list ends with the null pointer execv requires. If execv
// fails, the child leaves through _exit, as it must not go on running the tests. A failed fork
// returns -1, which the caller has to check.
pid_t StartGame(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(KLONDIKE_EXECUTABLE));
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);
    ::dup2(quiet, STDOUT_FILENO);
    ::execv(KLONDIKE_EXECUTABLE, argv.data());
    ::_exit(127);
  }
  return child;
}

// A run killed at any moment, in the middle of a write above all, leaves the game's file whole:
// the one written before, or the new one. Long frames end each slide at once, so that the game
// writes its growing file every few frames.
TEST(GameFileUnderSigkill, IsAlwaysWholeAfterAKillAtARandomMoment) {
  const TemporaryDirectory directory;
  const std::string data = directory.File("data");
  SaveConsentUnlessSaved(data);
  const std::string script = directory.File("long.txt");
  std::ofstream(script) << DrawingScript(2000, 1);
  // The fixed seed repeats the sequence of delays, though where in its work each run is stopped
  // still depends on the machine.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> milliseconds(5, 500);
  int filesFound = 0;
  constexpr int kKills = 40;
  for (int kill = 0; kill < kKills; ++kill) {
    // The data directory is shared by all the kills, so a run stopped early can leave its
    // predecessor's file in place. That file must decode as well.
    const pid_t child = StartGame(
        {"--headless", "--dt", "0.2", "--seed", std::to_string(kill), "--script", script, "--data-dir", data});
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
    ::kill(child, SIGKILL);
    // Waiting makes sure the process is gone before its file is read, and keeps it from remaining
    // as a zombie.
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::vector<std::byte> bytes = ReadFileBytes(std::filesystem::path(data) / "game.json");
    if (bytes.empty()) {
      continue;
    }
    ++filesFound;
    const DecodedGameFile decoded = DecodeGameFile(bytes);
    ASSERT_TRUE(decoded.contents.has_value()) << "after kill " << kill << ": " << decoded.refusal;
    EXPECT_TRUE(decoded.contents->game.has_value());
  }
  // A kill that leaves nothing to read is passed over above, so this sets the limit: at least 40 -
  // 3 = 37 of the kills must have left a file to decode.
  EXPECT_GE(filesFound, kKills - 3) << "the runs were killed before they wrote anything";
}

}  // namespace
}  // namespace klondike
