/*
 * Tests the saved game file from both sides: the format's encoder and decoder on their own, and a
 * whole game that starts with a given file in its data directory. One real game is played to get a
 * good file, and most bad files are made by editing its JSON, so that a refusal can be traced to
 * the edit. A damaged file must be moved aside and replaced, while a sound one that cannot be
 * continued leads to a new deal without being kept aside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/CardName.h"
#include "moves/UserInput.h"
#include "results/GameFile.h"
#include "results/GameFileFormat.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

// The bytes are a view into the string, which has to live until the decoder is done with them. A
// temporary passed within the same full expression lives long enough.
std::span<const std::byte> BytesOf(const std::string& text) { return std::as_bytes(std::span(text)); }

// The file a short game in progress leaves: a draw, a move or two, a card turned.
std::string SavedGameText(const std::filesystem::path& directory) {
  TableGame game({.seed = 11, .dataDirectory = directory});
  game.FinishDeal();
  for (int draw = 0; draw < 4; ++draw) {
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and this
    // function returns a string.
    EXPECT_TRUE(game.TapStock());
    game.Settle();
  }
  game.handler().ShowHint();
  game.Settle();
  // The file is read straight after this notice, with the game object still alive, so it does not
  // depend on the game's destructor.
  game.engine().NoticeApplicationLeaving();
  return ReadFileText(directory / "game.json");
}

nlohmann::json SavedGame() {
  // Played once in each process, on first use. Callers get a copy, so an edit made for one case
  // does not reach the next.
  static const nlohmann::json saved = [] {
    const TemporaryDirectory directory;
    return nlohmann::json::parse(SavedGameText(directory.path()));
  }();
  return saved;
}

// The files are made when a test reads them, not when the tests are listed: every test process
// lists them all, and the saved game they start from is played for each.
using FileText = std::function<std::string()>;

// Takes a plain function pointer, which the lambdas in the list convert to because they capture
// nothing. The returned closure holds just that pointer and plays or copies the saved game when
// called.
FileText Edited(void (*edit)(nlohmann::json&)) {
  return [edit] {
    nlohmann::json file = SavedGame();
    edit(file);
    return file.dump();
  };
}

// The closure captures its own copy of the string, as the argument is usually a temporary that is
// gone by the time the test asks for the text.
FileText Text(const std::string& text) {
  return [text] { return text; };
}

struct Refused {
  const char* name;
  FileText text;
  // What the log line must say of it.
  const char* saying;
};

// GoogleTest finds this overload by the argument's type and prints the case by its name rather
// than as raw bytes.
void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }

// The edits aim past the simpler checks to reach the one named by the expected message. For the
// draw mode, 4294967297 is 2^32 + 1: cut down to 32 bits it would become 1, a mode the game
// accepts, so the range has to be checked before the number is narrowed.
std::vector<Refused> RefusedFiles() {
  return {
      {"Empty", Text(""), "it is not JSON"},
      {"Truncated",
       [] {
         const std::string whole = SavedGame().dump();
         // Half of the text has lost the closing brace of the outer object, so it cannot parse.
         return whole.substr(0, whole.size() / 2);
       },
       "it is not JSON"},
      {"NotAnObject", Text("[1, 2, 3]"), "it is not a JSON object"},
      {"Foreign", Text(R"({"format": "someone-else", "version": 1})"), "format: is not klondike-game"},
      {"NoFormat", Text(R"({"version": 1, "settings": {}})"), "has no format"},
      {"FutureVersion", Edited([](nlohmann::json& file) { file["version"] = 2; }), "version: is 2, newer"},
      {"SettingOfTheWrongType", Edited([](nlohmann::json& file) { file["settings"]["music"] = "yes"; }),
       "settings.music: is not true or false"},
      {"StatisticsNotAnObject", Edited([](nlohmann::json& file) { file["statistics"] = 3; }), "statistics: is not"},
      {"MoreWonThanPlayed", Edited([](nlohmann::json& file) { file["statistics"]["drawOne"]["won"] = 1; }),
       "statistics: are not counts"},
      {"CountedFlagAsText", Edited([](nlohmann::json& file) { file["game"]["countedAsPlayed"] = "yes"; }),
       "countedAsPlayed: is not true or false"},
      {"GameWithoutHistory", Edited([](nlohmann::json& file) { file["game"].erase("history"); }), "has no history"},
      {"ClockAsText", Edited([](nlohmann::json& file) { file["game"]["elapsedSeconds"] = "12"; }),
       "elapsedSeconds: is not a number"},
      {"DrawModeTooLarge", Edited([](nlohmann::json& file) { file["game"]["drawMode"] = 4294967297LL; }),
       "drawMode: is not a 32-bit whole number"},
      {"LetterThatIsNoCard", Edited([](nlohmann::json& file) { file["game"]["table"]["deck"] = "ab1"; }),
       "letter that names no card"},
      {"CardTwice",
       Edited([](nlohmann::json& file) {
         // Column 5 is dealt six cards, so six letters taken from column 6 suit its flags in
         // number, and the repeated cards are what the reader must notice.
         std::string column = file["game"]["table"]["columns"][6];
         file["game"]["table"]["columns"][5] = column.substr(0, 6);
       }),
       "lies elsewhere too"},
      {"CardMissing",
       Edited([](nlohmann::json& file) {
         // Needs a stock that still holds cards, as it does after four single draws. Without its
         // first letter one card is nowhere in the table.
         std::string deck = file["game"]["table"]["deck"];
         file["game"]["table"]["deck"] = deck.substr(1);
       }),
       "every card of the deck"},
      {"FaceDownOnFaceUp",
       Edited([](nlohmann::json& file) {
         // Flags run from the bottom of the column upwards, so turning up the first puts the
         // face-down cards after it on top of a face-up one.
         std::string flags = file["game"]["table"]["faceUp"][6];
         flags[0] = '1';
         file["game"]["table"]["faceUp"][6] = flags;
       }),
       "face-down card on a face-up one"},
      {"FlagsShort", Edited([](nlohmann::json& file) { file["game"]["table"]["faceUp"][3] = "0"; }),
       "a 0 or 1 for each card"},
      // A column longer than its flags could hold was read past them.
      {"ColumnLongerThanAnyColumn",
       Edited([](nlohmann::json& file) {
         // More letters than the 52 cards of a deck, with as many flags to match, so the length
         // itself must be refused and not a mismatch between the two.
         file["game"]["table"]["columns"][0] = std::string(64, 'a');
         file["game"]["table"]["faceUp"][0] = std::string(64, '0');
       }),
       "holds more cards than any column can"},
      // The checks of the rules read each card's suit and value from its place in deck order.
      {"ColumnRunOfOneColour",
       Edited([](nlohmann::json& file) {
         // Letters a to z stand for places 0 to 25 in deck order and A to Z for 26 to 51, thirteen
         // to a suit: clubs, diamonds, hearts, spades. So b is place 1, C2, and N is place 39, the
         // ace of spades: one lower, but black on black.
         file["game"]["table"]["columns"][0] = "bN";
         file["game"]["table"]["faceUp"][0] = "11";
       }),
       "column 0 has SA on C2"},
      {"ColumnRunNotOneLower",
       Edited([](nlohmann::json& file) {
         // C is place 28, the three of hearts. Red on black is right here, so the value, one
         // higher instead of one lower, is the sole fault of the run.
         file["game"]["table"]["columns"][0] = "bC";
         file["game"]["table"]["faceUp"][0] = "11";
       }),
       "column 0 has H3 on C2"},
      {"FoundationOfTwoSuits", Edited([](nlohmann::json& file) { file["game"]["table"]["foundations"][0] = "aB"; }),
       "foundation 0 is not built from the ace up in one suit"},
      {"FoundationWithoutItsAce", Edited([](nlohmann::json& file) { file["game"]["table"]["foundations"][0] = "b"; }),
       "foundation 0 is not built from the ace up in one suit"},
      {"AnchorOfAnotherSuit",
       Edited([](nlohmann::json& file) {
         // The letter a is the ace of clubs. Its value is set to 1 to agree with the pile, which
         // leaves the suit D as the contradiction.
         file["game"]["table"]["foundations"][0] = "a";
         file["game"]["table"]["foundationValues"][0] = 1;
         file["game"]["table"]["foundationSuits"][0] = "D";
       }),
       "foundation 0's anchor holds another suit than its cards"},
      {"AnchorOfNoSuit",
       Edited([](nlohmann::json& file) {
         file["game"]["table"]["foundations"][0] = "a";
         file["game"]["table"]["foundationValues"][0] = 1;
         file["game"]["table"]["foundationSuits"][0] = "X";
       }),
       "foundation 0's anchor holds a suit that is none"},
      {"StockCardTwice",
       Edited([](nlohmann::json& file) {
         // Adds the letter of the first stock card again at the end, so the stock names that card
         // twice.
         const std::string deck = file["game"]["table"]["deck"];
         file["game"]["table"]["deck"] = deck + deck.front();
       }),
       "the stock holds"},
      {"DrawGroupCardTwice",
       Edited([](nlohmann::json& file) {
         nlohmann::json& groups = file["game"]["table"]["drawGroups"];
         groups[1] = groups[0];
       }),
       "the draw groups hold"},
      {"EmptyDrawGroup", Edited([](nlohmann::json& file) { file["game"]["table"]["drawGroups"][0] = ""; }),
       "a draw group is not of the draw mode's size"},
      {"SuitOfTwoLetters",
       Edited([](nlohmann::json& file) { file["game"]["table"]["foundationSuits"][0] = "HS"; }),
       "is not a suit letter or null"},
      {"FoundationValueWrong",
       Edited([](nlohmann::json& file) { file["game"]["table"]["foundationValues"][1] = 5; }), "holds the value 5"},
      {"GroupCounterWrong", Edited([](nlohmann::json& file) { file["game"]["table"]["deckLocation"] = 99; }),
       "counters do not fit"},
      {"BadSnapshotInTheHistory",
       Edited([](nlohmann::json& file) { file["game"]["history"][1]["columns"][0] = ""; }), "history[1]"},
      {"PlaceOutOfTheWorld",
       Edited([](nlohmann::json& file) { file["game"]["cardPlaces"][0]["x"] = 1e30; }), "out of the world"},
      {"PlaceOfACardInTheStock",
       Edited([](nlohmann::json& file) {
         const std::string deck = file["game"]["table"]["deck"];
         const auto names = GenerateDeck();
         const char letter = deck.back();
         // Turns the letter back into its place in deck order, for example N into 13 + 26 = 39, to
         // look up the name that cardPlaces uses. The first place then names a card lying in the
         // stock, which has no card object of its own on the table.
         const int index = letter >= 'a' ? letter - 'a' : letter - 'A' + 26;
         file["game"]["cardPlaces"][0]["card"] = names[static_cast<std::size_t>(index)];
       }),
       "no single card object on the table"},
  };
}

class RefusedGameFile : public ::testing::TestWithParam<Refused> {};

// The file is kept aside as it was, one log line says why, and the game starts afresh and writes
// a good file in its place.
TEST_P(RefusedGameFile, IsKeptAsideWithOneLogLineAndTheGameStartsAfresh) {
  const Refused& refused = GetParam();
  // The closure runs here, inside the test. The same text is kept for the comparison with the file
  // put aside.
  const std::string text = refused.text();
  const TemporaryDirectory directory;
  const std::filesystem::path path = directory.path() / "game.json";
  // Binary mode keeps line ends as they are, and the unnamed stream closes at the end of the
  // statement, so the whole text is on disk before the game looks for it.
  std::ofstream(path, std::ios::binary) << text;
  TableGame game({.seed = 11, .dataDirectory = directory.path(), .resume = true});
  game.FinishDeal();

  std::vector<std::string> refusals;
  for (const std::string& line : game.engine().log().lines().entries()) {
    if (line.starts_with("Refused the game file")) {
      refusals.push_back(line);
    }
  }
  // Stops the test here if the count is wrong, since the next line reads the first element.
  ASSERT_EQ(refusals.size(), 1U);
  EXPECT_NE(refusals[0].find(refused.saying), std::string::npos) << refusals[0];
  const std::vector<std::byte> kept = ReadFileBytes(directory.path() / "game.json.damaged");
  // Compared byte for byte, so the file put aside must be the one that was found and not a
  // rewritten form of it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data()), kept.size()), text);
  EXPECT_EQ(game.handler().moves.size(), 0U) << "a fresh deal";
  const std::vector<std::byte> written = ReadFileBytes(path);
  EXPECT_TRUE(DecodeGameFile(written).contents.has_value()) << DecodeGameFile(written).refusal;
}

// The names in the list become parts of test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, RefusedGameFile, ::testing::ValuesIn(RefusedFiles()),
                         [](const ::testing::TestParamInfo<Refused>& info) { return info.param.name; });

TEST(GameFileFormat, ReadsBackWhatItWrites) {
  const std::string text = SavedGame().dump();
  const DecodedGameFile decoded = DecodeGameFile(BytesOf(text));
  ASSERT_TRUE(decoded.contents.has_value()) << decoded.refusal;
  // Compares parsed JSON rather than text, so spacing does not count but a lost or changed value
  // does.
  EXPECT_EQ(nlohmann::json::parse(EncodeGameFile(*decoded.contents)), SavedGame());
}

// Settings missing from the file keep their defaults; a file without a game or statistics is
// whole too.
TEST(GameFileFormat, MissingSettingsKeepTheirDefaults) {
  // The file names one setting. Music, which it leaves out, must come back as true, and the
  // missing game and statistics must not make it a refusal.
  const DecodedGameFile decoded =
      DecodeGameFile(BytesOf(R"({"format": "klondike-game", "version": 1, "settings": {"winnableDealsOnly": true}})"));
  ASSERT_TRUE(decoded.contents.has_value()) << decoded.refusal;
  EXPECT_TRUE(decoded.contents->settings.music);
  EXPECT_TRUE(decoded.contents->settings.winnableDealsOnly);
  EXPECT_FALSE(decoded.contents->game.has_value());
  EXPECT_EQ(decoded.contents->statistics, Statistics{});
}

// A file that is not a regular file is refused as well, and kept aside out of the way.
TEST(GameFileFormat, ADirectoryInTheFilesPlaceIsKeptAside) {
  const TemporaryDirectory directory;
  std::filesystem::create_directory(directory.path() / "game.json");
  TableGame game({.dataDirectory = directory.path(), .resume = true});
  game.FinishDeal();
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() / "game.json.damaged"));
  EXPECT_TRUE(std::filesystem::is_regular_file(directory.path() / "game.json"));
}

}  // namespace
}  // namespace klondike

namespace klondike {
namespace {

// Here edit changes the saved game before it is written, drawMode is the mode the new game runs
// in, and saying is the rest of the log line after its fixed beginning.
struct NotResumed {
  const char* name;
  void (*edit)(nlohmann::json& file);
  std::int32_t drawMode;
  const char* saying;
};

void PrintTo(const NotResumed& notResumed, std::ostream* out) { *out << notResumed.name; }

// Makes a won game that is consistent throughout, since a leftover card, counter or draw group
// could get the file refused as damaged before anyone asks whether the game is over.
void WinTheSavedGame(nlohmann::json& file) {
  nlohmann::json& table = file["game"]["table"];
  // Thirteen letters for each pile, in deck order, make the 52 cards. The piles follow the suits
  // C, D, H and S set below, each with its king, value 13, on top.
  table["foundations"] = {"abcdefghijklm", "nopqrstuvwxyz", "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ"};
  table["foundationValues"] = {13, 13, 13, 13};
  table["foundationSuits"] = {"C", "D", "H", "S"};
  table["columns"] = std::vector<std::string>(7);
  table["faceUp"] = std::vector<std::string>(7);
  for (const char* pile : {"deck", "waste", "discardPile"}) {
    table[pile] = "";
  }
  table["drawGroups"] = nlohmann::json::array();
  table["trips"] = 0;
  table["tripsRemaining"] = 0;
  table["deckLocation"] = 0;
  file["game"]["cardPlaces"] = nlohmann::json::array();
  file["game"]["history"] = nlohmann::json::array();
}

class SavedGameNotResumed : public ::testing::TestWithParam<NotResumed> {};

// A game that is over, or one dealt in the draw mode the player has since left, is no damaged
// file: it is not resumed, one log line says why, and a new game is dealt.
TEST_P(SavedGameNotResumed, DealsANewGameWithOneLogLine) {
  const TemporaryDirectory directory;
  nlohmann::json file = SavedGame();
  GetParam().edit(file);
  std::ofstream(directory.path() / "game.json") << file.dump();
  // The draw mode comes from the case: the won game is opened in draw 1, the mode it was dealt in,
  // and the unedited one in draw 3, so that the mode alone stands in its way.
  TableGame game({.drawMode = GetParam().drawMode, .seed = 11, .dataDirectory = directory.path(), .resume = true});
  game.FinishDeal();
  EXPECT_EQ(game.CountLogLines(std::string("The saved game is not resumed: ") + GetParam().saying), 1);
  // Tells this path from a refusal, which would have left the damaged copy behind.
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "game.json.damaged"));
  EXPECT_EQ(game.handler().moves.size(), 0U);
  EXPECT_EQ(game.Column(6).size(), 7U) << "a new deal";
}

INSTANTIATE_TEST_SUITE_P(
    Games, SavedGameNotResumed,
    ::testing::Values(NotResumed{"Won", WinTheSavedGame, 1, "it is won"},
                      NotResumed{"OfTheOtherDrawMode", [](nlohmann::json&) {}, 3,
                                 "it was dealt in draw 1, the game now draws 3"}),
    [](const ::testing::TestParamInfo<NotResumed>& info) { return info.param.name; });

// The file keeps the latest snapshots of a history longer than it holds, so that it never grows
// past what the reader takes.
TEST(GameFileFormat, AHistoryBeyondTheBoundKeepsItsLatestSnapshots) {
  const std::string text = SavedGame().dump();
  DecodedGameFile decoded = DecodeGameFile(BytesOf(text));
  ASSERT_TRUE(decoded.contents.has_value()) << decoded.refusal;
  GameInProgress& game = *decoded.contents->game;
  // With fewer than two snapshots the front and the back would be the same one, and the checks at
  // the end could not tell them apart.
  ASSERT_GE(game.history.size(), 2U);
  // Copies, because the history they come from is overwritten below.
  const Move oldest = game.history.front();
  const Move latest = game.history.back();
  // Three snapshots beyond the bound, told apart from the rest, come first.
  game.history.assign(3, latest);
  // The history now has 3 + (kMostSavedSnapshots - 1) + 1 entries, three more than the bound.
  // Dropping the first three leaves oldest at the front and latest at the back; dropping from the
  // other end would leave latest at the front.
  game.history.insert(game.history.end(), kMostSavedSnapshots - 1, oldest);
  game.history.push_back(latest);
  const std::string written = EncodeGameFile(*decoded.contents);
  const DecodedGameFile again = DecodeGameFile(BytesOf(written));
  ASSERT_TRUE(again.contents.has_value()) << again.refusal;
  ASSERT_EQ(again.contents->game->history.size(), kMostSavedSnapshots);
  EXPECT_EQ(again.contents->game->history.back(), latest);
  EXPECT_EQ(again.contents->game->history.front(), oldest) << "the oldest three went";
}

}  // namespace
}  // namespace klondike
