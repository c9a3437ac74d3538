/*
 * Checks what the game accepts from outside: command line options, deck lists and input scripts.
 * Some tests start the real executable and judge it by its exit code, its output and the JSON
 * state it dumps, while others call the parsers directly. Runs that are expected to deal first
 * need consent in their data directory, either saved by a helper or given by a script, because a
 * first launch stays behind the consent panel. Refusals are matched by a telling part of the
 * message, so wording outside that part can change freely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/DeckList.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "cards/CardName.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/SavedConsent.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

// Joins the generated deck with commas, putting one before each name but the first. The result has
// no trailing comma, which matters because ParseDeckList counts an empty name after a last comma
// as one more card.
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
  // Each saying is a part of the expected output, not the whole. The seed of 500 nines, for
  // instance, must be echoed as its first 40 characters followed by its full length in bytes. The
  // canonical deck with CA added has 52 + 1 names, so it is refused for its count, "got 53".
  const std::vector<Case> cases{
      {"--bogus", "--bogus"},
      {"--headless --frames -3", "--frames"},
      {"--headless --frames many", "--frames"},
      {"--headless --dt 0", "--dt"},
      // A frame length that is not a number was taken: the clock read "-35791394:0-8".
      {"--headless --dt nan", "--dt: 'nan' is not a frame length"},
      {"--headless --dt inf", "--dt: 'inf' is not a frame length"},
      {"--headless --dt 2", "from 0.0001 to 1 second"},
      // One past the largest whole number was taken and ran for ever, while 1e19 was refused
      // with the largest double printed in full.
      {"--headless --frames 9223372036854775808", "--frames: '9223372036854775808' is not a whole number from 0 to"},
      {"--headless --frames 1e19", "--frames: '1e19' is not a whole number from 0 to 10000000\n"},
      {"--headless --frames 10000001", "from 0 to 10000000"},
      // Values were echoed whole, however long.
      {"--headless --seed " + std::string(500, '9'), "'" + std::string(40, '9') + "'... (500 bytes)"},
      {"--headless --seed -1", "--seed"},
      {"--headless --ads sometimes", "--ads"},
      {"--headless --deck CA,C2", "52 card names, got 2"},
      {"--headless --deck " + CanonicalDeckText() + ",CA", "got 53"},
  };
  // A value taken by mistake must not reach the player's own data directory.
  const std::string data = directory.File("data");
  for (const Case& bad : cases) {
    // Both paths are cleared before each case, so that something left by one wrongly accepted
    // value is not blamed on the cases after it.
    std::filesystem::remove(dump);
    std::filesystem::remove_all(data);
    const ProcessResult result = RunGame(bad.arguments + " --data-dir " + data + " --dump " + dump);
    EXPECT_EQ(result.exitCode, 2) << bad.arguments;
    EXPECT_NE(result.output.find(bad.saying), std::string::npos) << bad.arguments << ": " << result.output;
    // The exit code alone would not show that the refusal came in time: a run could write its
    // files and still end with 2.
    EXPECT_FALSE(std::filesystem::exists(dump)) << bad.arguments;
    EXPECT_FALSE(std::filesystem::exists(data)) << bad.arguments;
  }
}

// Files the run could not use were found only when it used them: a directory or a device read
// as an empty or endless script, and the dump and the screenshot failed after the whole run
// and its save. Now each is refused before the data directory is made or anything written.
TEST(CommandLine, RefusesFilesItCannotUseBeforeWritingAnything) {
  const TemporaryDirectory directory;
  const std::string data = directory.File("data");
  const std::string aFile = directory.File("file.txt");
  std::ofstream(aFile) << "frames 1\n";
  const std::string largeScript = directory.File("large.txt");
  // 5 MiB of newlines is over the 4 MiB limit and holds nothing but blank lines, so the size is
  // the one thing to refuse.
  std::ofstream(largeScript) << std::string(5 * 1024 * 1024, '\n');
  const std::string scriptWithBadDump = directory.File("dumps.txt");
  // The bad path stands on the script's second line, after a valid command. The expected message
  // carries ":2:", and the data directory must not exist afterwards, so the dump's target has to
  // be checked before the first line is run.
  std::ofstream(scriptWithBadDump) << "frames 1\ndump " << directory.File("missing/state.json") << "\n";
  const std::string here = directory.path().string();
  struct Case {
    std::string arguments;
    std::string saying;
  };
  // The /proc and /dev entries tie this test to Linux. /proc/self/mem can be opened but not read
  // from its start, and /dev/zero never ends, so each needs a different check. The dump cases tell
  // apart a target that is a directory, a parent that does not exist and a parent that is an
  // ordinary file.
  const std::vector<Case> cases{
      {"--script " + here, "--script: " + here + " is a directory"},
      {"--script /proc/self/mem", "--script: cannot read /proc/self/mem"},
      {"--script /dev/zero", "--script: /dev/zero is not a regular file"},
      {"--script " + directory.File("none.txt"), "there is no file"},
      {"--script " + largeScript, "is larger than 4 MiB"},
      {"--script " + scriptWithBadDump, scriptWithBadDump + ":2: dump: the directory " + here + "/missing does not exist"},
      {"--dump " + here, "--dump: " + here + " is a directory"},
      {"--dump /no/such/dir/x", "--dump: the directory /no/such/dir does not exist"},
      {"--dump " + aFile + "/x", "--dump: " + aFile + " is not a directory"},
      {"--screenshot " + here, "--screenshot: " + here + " is a directory"},
  };
  for (const Case& bad : cases) {
    std::filesystem::remove_all(data);
    const ProcessResult result = RunGame("--headless --data-dir " + data + " " + bad.arguments);
    EXPECT_EQ(result.exitCode, 2) << bad.arguments;
    EXPECT_NE(result.output.find(bad.saying), std::string::npos) << bad.arguments << ": " << result.output;
    EXPECT_FALSE(std::filesystem::exists(data)) << bad.arguments;
  }
}

// A data directory whose path is not UTF-8 is written to the log, and the dump aborted on it.
TEST(CommandLine, ADataDirectoryWhosePathIsNotUtf8StillGivesADump) {
  const TemporaryDirectory directory;
  const std::string dump = directory.File("dump.json");
  // The byte FF cannot occur in UTF-8. The single quotes keep the shell from interpreting the
  // path.
  const ProcessResult result =
      RunGame("--headless --data-dir '" + directory.File("saves\xFF") + "' --dump " + dump);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::ifstream file(dump);
  const nlohmann::json state = nlohmann::json::parse(file);
  // The log must hold EF BF BD, the UTF-8 form of the replacement character U+FFFD, where the path
  // had FF. The rest of the name stays readable, and the dump is valid JSON again.
  EXPECT_NE(state["log"].dump().find("saves\xEF\xBF\xBD"), std::string::npos) << state["log"];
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
  // ParseCommandLine takes its arguments as main does, so the program's name comes first and is
  // included in the count: 1 for no options, 2 for one.
  const char* const quiet[] = {"klondike"};
  const char* const verbose[] = {"klondike", "--verbose"};
  EXPECT_FALSE(ParseCommandLine(1, quiet).options.verbose);
  const CommandLine asked = ParseCommandLine(2, verbose);
  EXPECT_EQ(asked.outcome, CommandLine::Outcome::Run);
  EXPECT_TRUE(asked.options.verbose);
}

TEST(CommandLine, AHeadlessRunDumpsTheDealtTable) {
  const TemporaryDirectory directory;
  // Without saved consent the run would wait behind the panel and the dump would show no cards.
  SaveConsentUnlessSaved(directory.path());
  const std::string dump = directory.File("dump.json");
  const ProcessResult result =
      RunGame("--headless --seed 7 --frames 120 --data-dir " + directory.path().string() + " --dump " + dump);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::ifstream file(dump);
  const nlohmann::json state = nlohmann::json::parse(file);
  EXPECT_EQ(state["frame"], 120);
  // The counts add up to a full deck: 1 + 2 + ... + 7 = 28 cards in the columns and 24 left in the
  // stock. 24 cards in 24 trips also means one card to a trip.
  EXPECT_EQ(state["deck"].size(), 24U);
  EXPECT_EQ(state["deckTrips"].size(), 24U);
  EXPECT_EQ(state["cards"].size(), 28U);
  EXPECT_EQ(state["sounds"], nlohmann::json::array({"shuffle", "aruba"}));
  EXPECT_EQ(state["selection"], nullptr);
}

// A first launch shows the consent panel over a hidden table, and the gate's line written every
// frame reaches standard error once, with a count.
TEST(CommandLine, AFirstLaunchWaitsBehindTheConsentPanelAndLogsItsLineOnce) {
  const TemporaryDirectory directory;
  const std::string dump = directory.File("dump.json");
  const ProcessResult result =
      RunGame("--headless --frames 600 --data-dir " + directory.path().string() + " --dump " + dump);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(state["shown"]["main"], false);
  EXPECT_EQ(state["shown"]["agreementPanel"], true);
  EXPECT_EQ(state["finishInteractable"], false);
  EXPECT_TRUE(state["cards"].empty()) << "no game is dealt behind the panel";
  // The gate writes its line in each of the 600 frames. The first is printed as it is and the
  // other 600 - 1 = 599 are folded into the count.
  EXPECT_NE(result.output.find("False\n(the line above repeated 599 more times)\n"), std::string::npos)
      << result.output;
}

TEST(CommandLine, AConsentGivenByAScriptIsSavedForTheNextRun) {
  const TemporaryDirectory directory;
  const std::string script = directory.File("consent.txt");
  // The finish button comes last because it cannot be used until the consents are given: the dump
  // of an untouched first launch has finishInteractable false.
  std::ofstream(script) << "press consent-privacy\npress consent-support\npress consent-ads\npress consent-finish\n";
  const std::string data = " --data-dir " + directory.File("data");
  const ProcessResult agreed = RunGame("--headless --script " + script + data);
  ASSERT_EQ(agreed.exitCode, 0) << agreed.output;
  const std::string dump = directory.File("dump.json");
  // This run has no script and presses nothing, so the consent and the dealt cards in its dump can
  // only come from what the first run saved in the shared data directory.
  const ProcessResult next = RunGame("--headless --frames 60" + data + " --dump " + dump);
  ASSERT_EQ(next.exitCode, 0) << next.output;
  const nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(state["consent"], true);
  EXPECT_EQ(state["shown"]["main"], true);
  EXPECT_EQ(state["cards"].size(), 28U);
}

TEST(CommandLine, MousePlaysWithTheMouseHandler) {
  const TemporaryDirectory directory;
  const std::string dump = directory.File("dump.json");
  const std::string script = directory.File("clicks.txt");
  // The frames before the click give the deal time to run, and those after it let the click take
  // effect before the dump is made.
  std::ofstream(script) << "frames 60\nclick-object StockButton\nframes 30\n";
  SaveConsentUnlessSaved(directory.path());
  const ProcessResult result = RunGame("--headless --mouse --seed 7 --data-dir " + directory.path().string() +
                                       " --script " + script + " --dump " + dump);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::ifstream file(dump);
  const nlohmann::json state = nlohmann::json::parse(file);
  EXPECT_EQ(state["inputHandler"], "mouse");
  // The click shows one trip on display yet leaves the history at 0. Tapped draws behave
  // differently: the resume tests count one history entry for each tap of the same button.
  EXPECT_EQ(state["tripsOnDisplay"].size(), 1U);
  EXPECT_EQ(state["history"], 0);
  EXPECT_EQ(state["sounds"], nlohmann::json::array({"shuffle", "aruba"})) << "the deal and the music only";
  const auto& log = state["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "Clicked on deck"), log.end());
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
  // Comparing with GenerateDeck also checks that the order of the names is kept, not just that the
  // set is complete.
  EXPECT_EQ(*parsed.deck, GenerateDeck());
}

TEST(DeckList, RefusesWrongCountsUnknownAndRepeatedNames) {
  // Both edits swap one two-letter name for another, so the list still has 52 entries. That gets
  // it past the count check, and the refusal must come from the repeated or the unknown name.
  std::string repeated = CanonicalDeckText();
  repeated.replace(repeated.find("C2"), 2, "CA");
  std::string unknown = CanonicalDeckText();
  unknown.replace(unknown.find("C2"), 2, "C1");
  // Empty text is read as one empty name, hence "got 1", and a trailing comma adds an empty 53rd
  // name. The long name takes the place of the deck's first card, so the count stays at 52 and the
  // error is reported for position 0.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "got 1"},
      {repeated, "CA is given twice"},
      {unknown, "'C1' is not a card name"},
      {CanonicalDeckText() + ",", "got 53"},
      // A long unknown name was echoed whole.
      {std::string(100, 'X') + CanonicalDeckText().substr(CanonicalDeckText().find(',')), "position 0: '" + std::string(40, 'X') + "'... (100 bytes)"},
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

TEST(InputScript, ReadsDragsToAPointAndOntoANamedTarget) {
  const ParsedScript script = ParseInputScript("drag-card H5 -1.5 2\ndrag-card-to H5 Foundation0\n", "s.txt");
  ASSERT_TRUE(script.IsValid()) << script.error;
  ASSERT_EQ(script.commands.size(), 2U);
  EXPECT_EQ(script.commands[0].kind, ScriptCommand::Kind::DragCard);
  EXPECT_EQ(script.commands[0].argument, "H5");
  EXPECT_EQ(script.commands[0].x, -1.5F);
  EXPECT_EQ(script.commands[0].y, 2.0F);
  EXPECT_EQ(script.commands[1].kind, ScriptCommand::Kind::DragCardTo);
  EXPECT_EQ(script.commands[1].target, "Foundation0");
  // One number too few, a word in place of a number, a missing target and a second target: each
  // must make the whole script invalid.
  for (const char* bad : {"drag-card H5 1", "drag-card H5 x 1", "drag-card-to H5", "drag-card-to H5 S6 S7"}) {
    EXPECT_FALSE(ParseInputScript(bad, "s.txt").IsValid()) << bad;
  }
}

TEST(InputScript, AKeysNameIsTheRestOfItsLine) {
  // A key's name may contain spaces, so unlike other arguments it is not one word. The note after
  // "AC Back" and the space before it must still be dropped.
  const ParsedScript script = ParseInputScript("key Escape\nkey AC Back # the back button\nkey ctrl+Z\n", "s.txt");
  ASSERT_TRUE(script.IsValid()) << script.error;
  ASSERT_EQ(script.commands.size(), 3U);
  EXPECT_EQ(script.commands[0].kind, ScriptCommand::Kind::Key);
  EXPECT_EQ(script.commands[0].argument, "Escape");
  EXPECT_EQ(script.commands[1].argument, "AC Back");
  EXPECT_EQ(script.commands[2].argument, "ctrl+Z");
}

// The README's own example put a note after a command, and such a line was refused.
TEST(InputScript, ReadsACommandWithANoteAfterIt) {
  // A '#' opens a note where it begins a word, with or without a space after it, so "#no space" is
  // dropped. In "run#2.json" it stands inside a word and stays in the file name.
  const ParsedScript script = ParseInputScript(
      "frames 40          # let the deal finish\ntap-card S2        # a quick second tap: the double tap\n"
      "wait 0.5 #no space\ndump run#2.json    # a '#' inside a word is part of it\n",
      "s.txt");
  ASSERT_TRUE(script.IsValid()) << script.error;
  ASSERT_EQ(script.commands.size(), 4U);
  EXPECT_EQ(script.commands[0].frames, 40);
  EXPECT_EQ(script.commands[1].argument, "S2");
  EXPECT_EQ(script.commands[2].seconds, 0.5);
  EXPECT_EQ(script.commands[3].argument, "run#2.json");
}

TEST(InputScript, NamesTheFileAndLineOfTheFirstBadLine) {
  // The errors are compared from their start, so a case may give just the opening of a long
  // message. Of the 1004 bytes of the long command 40 are echoed: "jump" and 36 of the x's. In the
  // case of 39 x's and a two-byte letter, a cut at 40 would split the letter, so 39 are kept. A
  // line of 4097 spaces is refused for its length although it would otherwise be blank, and the
  // sizes 99 and 4097 lie one pixel outside the allowed range.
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
      {"wait-work 2", "s.txt:1: usage: wait-work"},
      {"frames 1 # a note\ntap 1 2 #\njump # a note", "s.txt:3: unknown command 'jump'"},
      // A count past any sane run was taken, and ran for days.
      {"frames 10000001", "s.txt:1: frames needs a whole number of frames from 0 to 10000000"},
      {"frames 9223372036854775807", "s.txt:1: frames needs a whole number"},
      // An unknown command was echoed whole, however long, and control bytes went to the terminal.
      {"jump" + std::string(1000, 'x'), "s.txt:1: unknown command 'jump" + std::string(36, 'x') + "'... (1004 bytes)"},
      {"press \x1B[2J", "s.txt:1: unknown control '\\x1B[2J'"},
      // Cut short before a character that would be cut in two.
      {"press " + std::string(39, 'x') + "\xC3\xA9", "s.txt:1: unknown control '" + std::string(39, 'x') + "'..."},
      {"frames 1\n" + std::string(4097, ' '), "s.txt:2: the line is longer than 4096 bytes"},
      {"key", "s.txt:1: usage: key NAME"},
      {"key Esc;ape", "s.txt:1: a key name is made of letters, digits, spaces and '+'"},
      {"key " + std::string(33, 'x'), "s.txt:1: a key name is made of letters"},
      {"resize 960", "s.txt:1: usage: resize WIDTH HEIGHT"},
      {"resize 960 99", "s.txt:1: resize needs the screen's width and height in whole pixels, each from 100 to 4096"},
      {"resize 4097 540", "s.txt:1: resize needs the screen's width"},
      {"resize 960.5 540", "s.txt:1: resize needs the screen's width"},
  };
  for (const auto& [text, error] : cases) {
    const ParsedScript script = ParseInputScript(text, "s.txt");
    EXPECT_TRUE(script.error.starts_with(error)) << text.substr(0, 80) << " gave " << script.error;
    // Bounds the whole message, so that neither a long input nor a long file of them can flood the
    // terminal.
    EXPECT_LT(script.error.size(), 120U) << script.error;
    // One bad line discards the commands before it too. In "frames 1" followed by "press nothing"
    // the first line is valid, yet no command is returned, so a caller cannot run half a script.
    EXPECT_TRUE(script.commands.empty());
  }
}

}  // namespace
}  // namespace klondike
