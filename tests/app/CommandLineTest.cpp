#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/DeckList.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "cards/CardName.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

std::string CanonicalDeckText() {
  std::string text;
  for (const std::string& name : GenerateDeck()) {
    text += (text.empty() ? "" : ",") + name;
  }
  return text;
}

TEST(CommandLine, RefusesBadOptionsAndValuesWithExitCodeTwoAndWritesNothing) {
  const TemporaryDirectory directory;
  const std::string dump = directory.File("dump.json");
  struct Case {
    std::string arguments;
    std::string saying;
  };
  const std::vector<Case> cases{
      {"--bogus", "--bogus"},
      {"--headless --frames -3", "--frames"},
      {"--headless --frames many", "--frames"},
      {"--headless --dt 0", "--dt"},
      {"--headless --seed -1", "--seed"},
      {"--headless --ads sometimes", "--ads"},
      {"--headless --deck CA,C2", "52 card names, got 2"},
      {"--headless --deck " + CanonicalDeckText() + ",CA", "got 53"},
  };
  for (const Case& bad : cases) {
    std::filesystem::remove(dump);
    const ProcessResult result = RunGame(bad.arguments + " --dump " + dump);
    EXPECT_EQ(result.exitCode, 2) << bad.arguments;
    EXPECT_NE(result.output.find(bad.saying), std::string::npos) << bad.arguments << ": " << result.output;
    EXPECT_FALSE(std::filesystem::exists(dump)) << bad.arguments;
  }
}

TEST(CommandLine, HelpAndVersionExitCleanly) {
  const ProcessResult help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  const ProcessResult version = RunGame("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.output.find("klondike "), std::string::npos);
}

TEST(CommandLine, VerboseAsksForTheWindowsDiagnostics) {
  const char* const quiet[] = {"klondike"};
  const char* const verbose[] = {"klondike", "--verbose"};
  EXPECT_FALSE(ParseCommandLine(1, quiet).options.verbose);
  const CommandLine asked = ParseCommandLine(2, verbose);
  EXPECT_EQ(asked.outcome, CommandLine::Outcome::Run);
  EXPECT_TRUE(asked.options.verbose);
}

TEST(CommandLine, AHeadlessRunDumpsTheDealtTable) {
  const TemporaryDirectory directory;
  const std::string dump = directory.File("dump.json");
  const ProcessResult result =
      RunGame("--headless --seed 7 --frames 120 --data-dir " + directory.path().string() + " --dump " + dump);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::ifstream file(dump);
  const nlohmann::json state = nlohmann::json::parse(file);
  EXPECT_EQ(state["frame"], 120);
  EXPECT_EQ(state["deck"].size(), 24U);
  EXPECT_EQ(state["deckTrips"].size(), 24U);
  EXPECT_EQ(state["cards"].size(), 28U);
  EXPECT_EQ(state["sounds"], nlohmann::json::array({"shuffle"}));
  EXPECT_EQ(state["selection"], nullptr);
}

TEST(CommandLine, AScriptLineThatCannotBeCarriedOutNamesItsFileAndLine) {
  const TemporaryDirectory directory;
  const std::string script = directory.File("moves.txt");
  std::ofstream(script) << "# a comment\n\nframes 30\ntap-card NOPE\n";
  const ProcessResult result = RunGame("--headless --seed 1 --data-dir " + directory.path().string() + " --script " + script);
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.output.find(script + ":4: there is no active card object NOPE"), std::string::npos) << result.output;
}

TEST(DeckList, AcceptsFiftyTwoDistinctCardNames) {
  const ParsedDeck parsed = ParseDeckList(CanonicalDeckText());
  ASSERT_TRUE(parsed.deck.has_value()) << parsed.error;
  EXPECT_EQ(*parsed.deck, GenerateDeck());
}

TEST(DeckList, RefusesWrongCountsUnknownAndRepeatedNames) {
  std::string repeated = CanonicalDeckText();
  repeated.replace(repeated.find("C2"), 2, "CA");
  std::string unknown = CanonicalDeckText();
  unknown.replace(unknown.find("C2"), 2, "C1");
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "got 1"},
      {repeated, "CA is given twice"},
      {unknown, "'C1' is not a card name"},
      {CanonicalDeckText() + ",", "got 53"},
  };
  for (const auto& [text, saying] : cases) {
    const ParsedDeck parsed = ParseDeckList(text);
    EXPECT_FALSE(parsed.deck.has_value());
    EXPECT_NE(parsed.error.find(saying), std::string::npos) << parsed.error;
  }
}

TEST(InputScript, ReadsEveryCommandAndIgnoresBlankAndCommentLines) {
  const ParsedScript script = ParseInputScript(
      "frames 3\n# note\n\nwait 0.5\ntap 1 -2.5\ntap-card H10\ntap-object Column0\nclick 0 0\n"
      "click-card SK\nclick-object Table\npress undo\ndump out.json\n",
      "s.txt");
  ASSERT_TRUE(script.IsValid()) << script.error;
  ASSERT_EQ(script.commands.size(), 10U);
  EXPECT_EQ(script.commands[0].frames, 3);
  EXPECT_EQ(script.commands[1].seconds, 0.5);
  EXPECT_EQ(script.commands[1].line, 4);
  EXPECT_EQ(script.commands[2].y, -2.5F);
  EXPECT_EQ(script.commands[3].argument, "H10");
  EXPECT_EQ(script.commands[8].kind, ScriptCommand::Kind::Press);
}

TEST(InputScript, NamesTheFileAndLineOfTheFirstBadLine) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"jump 3", "s.txt:1: unknown command 'jump'"},
      {"frames", "s.txt:1: usage: frames N"},
      {"frames -1", "s.txt:1: frames needs a whole number"},
      {"frames 2x", "s.txt:1: frames needs a whole number"},
      {"wait nan", "s.txt:1: wait needs a number"},
      {"tap 1", "s.txt:1: usage: tap X Y"},
      {"tap 1 inf", "s.txt:1: tap needs two numbers"},
      {"frames 1\npress nothing", "s.txt:2: unknown control 'nothing'"},
      {"dump", "s.txt:1: usage: dump FILE"},
  };
  for (const auto& [text, error] : cases) {
    const ParsedScript script = ParseInputScript(text, "s.txt");
    EXPECT_TRUE(script.error.starts_with(error)) << text << " gave " << script.error;
    EXPECT_TRUE(script.commands.empty());
  }
}

}  // namespace
}  // namespace klondike
