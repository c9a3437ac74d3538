#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "results/PlayerRecordFile.h"
#include "cards/Selectable.h"
#include "results/SaveSystem.h"
#include "table/Solitaire.h"
#include "tests/support/TableGame.h"
#include "tests/nrbf/NrbfTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

const std::string kSaveFiles = std::string(KLONDIKE_TESTDATA_DIR) + "/save/";

ScoreData RecordOf(const nlohmann::json& expected) {
  ScoreData record;
  record.cardMode1 = expected["cardMode1"];
  record.volume = expected["volume"];
  record.times = expected["times"].get<std::vector<std::int32_t>>();
  record.consent = expected["consent"];
  record.firstTime = expected["firstTime"];
  return record;
}

void ExpectSameRecord(const ScoreData& actual, const ScoreData& expected) {
  EXPECT_EQ(actual.cardMode1, expected.cardMode1);
  EXPECT_EQ(actual.volume, expected.volume);
  EXPECT_EQ(actual.times, expected.times);
  EXPECT_EQ(actual.consent, expected.consent);
  EXPECT_EQ(actual.firstTime, expected.firstTime);
}

TEST(PlayerRecordFile, EachReferenceFileLoadsWithTheValuesItsReadmeGives) {
  std::ifstream expectations(kSaveFiles + "expected.json");
  const nlohmann::json cases = nlohmann::json::parse(expectations);
  ASSERT_FALSE(cases.empty());
  for (const auto& [file, expected] : cases.items()) {
    SCOPED_TRACE(file);
    const std::optional<ScoreData> loaded = DecodePlayerRecord(nrbf_test::ReadSaveTestFile(file)).record;
    if (expected == "no record") {
      EXPECT_FALSE(loaded.has_value());
    } else {
      ASSERT_TRUE(loaded.has_value());
      ExpectSameRecord(*loaded, RecordOf(expected));
    }
  }
}

// A length-prefixed text as the format writes it, for texts shorter than 128 bytes.
std::vector<std::byte> PrefixedText(std::string_view text) {
  std::vector<std::byte> bytes{static_cast<std::byte>(text.size())};
  for (const char character : text) {
    bytes.push_back(static_cast<std::byte>(character));
  }
  return bytes;
}

void ReplaceFirst(std::vector<std::byte>& bytes, const std::vector<std::byte>& from, const std::vector<std::byte>& to) {
  const auto found = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  ASSERT_NE(found, bytes.end());
  const auto at = bytes.erase(found, found + static_cast<std::ptrdiff_t>(from.size()));
  bytes.insert(at, to.begin(), to.end());
}

TEST(PlayerRecordFile, TheGameWritesTheReferenceFileButForItsOwnLibraryName) {
  const ScoreData record{.cardMode1 = 3, .volume = false, .times = {65, 200}, .consent = true, .firstTime = false};
  std::vector<std::byte> written = EncodePlayerRecord(record);
  ReplaceFirst(written, PrefixedText("Klondike, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"),
               PrefixedText("SaveRef, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"));
  EXPECT_EQ(written, nrbf_test::ReadSaveTestFile("mode3_times65_200.bin"));
  const std::optional<ScoreData> loaded = DecodePlayerRecord(EncodePlayerRecord(record)).record;
  ASSERT_TRUE(loaded.has_value());
  ExpectSameRecord(*loaded, record);
}

TEST(PlayerRecordFile, AListSizeBeyondItsArrayIsNoRecord) {
  std::vector<std::byte> bytes = nrbf_test::ReadSaveTestFile("mode3_times65_200.bin");
  // _size 2 stands right after the reference to the element array (09 04 00 00 00).
  const std::vector<std::byte> sizeTwo{std::byte{9}, std::byte{4}, std::byte{0}, std::byte{0}, std::byte{0},
                                       std::byte{2}};
  std::vector<std::byte> sizeThree = sizeTwo;
  sizeThree.back() = std::byte{3};
  ReplaceFirst(bytes, sizeTwo, sizeThree);
  const DecodedPlayerRecord decoded = DecodePlayerRecord(bytes);
  EXPECT_FALSE(decoded.record.has_value());
  EXPECT_NE(decoded.refusal.find("member times"), std::string::npos) << decoded.refusal;
  std::vector<std::byte> sizeFarBeyond = sizeThree;
  sizeFarBeyond.back() = std::byte{0xFF};
  ReplaceFirst(bytes, sizeThree, sizeFarBeyond);
  EXPECT_FALSE(DecodePlayerRecord(bytes).record.has_value());
}

// The kept list is saved as the reference writer writes a list. A win at 200 s on a record of 65
// and two negative times, which are dropped, saves the reference file of 65 and 200 but for the
// library name.
TEST(PlayerRecordFile, AWinSavesTheKeptTimesAsTheReferenceWriterDoes) {
  TemporaryDirectory directory;
  WriteFileBytes(directory.File("player.ord"),
                 EncodePlayerRecord({.cardMode1 = 3, .volume = false, .times = {-35791394, 65, -1}, .consent = true,
                                     .firstTime = false}));
  TableGame game({.dataDirectory = directory.path()});
  game.FinishDeal();
  game.RunSeconds(199.0);
  for (int foundation = 0; foundation < 4; ++foundation) {
    game.table().TopAnchor(foundation)->GetComponent<Selectable>()->value = 13;
  }
  game.RunFrames(20);
  ASSERT_EQ(game.TextOf("clock"), "3:20");
  std::vector<std::byte> saved = ReadFileBytes(directory.File("player.ord"));
  ReplaceFirst(saved, PrefixedText("Klondike, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"),
               PrefixedText("SaveRef, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"));
  EXPECT_EQ(saved, nrbf_test::ReadSaveTestFile("mode3_times65_200.bin"));
}

class SaveSystemTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string SavePath() const { return directory_.File("player.ord"); }
  [[nodiscard]] std::string DamagedPath() const { return directory_.File("player.ord.damaged"); }
  [[nodiscard]] std::string TemporaryPath() const { return directory_.File("player.ord.saving"); }

  TemporaryDirectory directory_;
};

TEST_F(SaveSystemTest, AFileThatCannotBeDecodedLoadsAsNoRecord) {
  const std::vector<std::byte> valid = nrbf_test::ReadSaveTestFile("mode3_times65_200.bin");
  const std::vector<std::vector<std::byte>> damaged{
      {}, {valid.begin(), valid.begin() + 40}, {valid.begin(), valid.end() - 1}, std::vector<std::byte>(300, std::byte{0xFF})};
  TableGame game({.dataDirectory = directory_.path()});
  for (const auto& bytes : damaged) {
    WriteFileBytes(SavePath(), bytes);
    EXPECT_FALSE(SaveSystem::LoadPlayer(game.engine()).has_value()) << bytes.size();
  }
  std::filesystem::remove(SavePath());
  EXPECT_FALSE(SaveSystem::LoadPlayer(game.engine()).has_value());
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

struct RefusedFileCase {
  std::string name;
  std::function<void(const std::string& path)> putInPlace;
  // A part of the log line, which shows that the file was refused for the intended reason.
  std::string reason;
};

std::vector<RefusedFileCase> RefusedFileCases() {
  const std::vector<std::byte> valid = nrbf_test::ReadSaveTestFile("mode3_times65_200.bin");
  std::vector<std::byte> trailing = valid;
  trailing.push_back(std::byte{0});
  // The consent byte follows the reference to the list (09 03 00 00 00).
  std::vector<std::byte> consentOfTwo = valid;
  ReplaceFirst(consentOfTwo, {std::byte{9}, std::byte{3}, std::byte{0}, std::byte{0}, std::byte{0}, std::byte{1}},
               {std::byte{9}, std::byte{3}, std::byte{0}, std::byte{0}, std::byte{0}, std::byte{2}});
  std::vector<std::byte> oversized = valid;
  oversized.resize(std::size_t{2} << 20U);
  const auto bytes = [](std::vector<std::byte> contents) {
    return [contents = std::move(contents)](const std::string& path) { WriteFileBytes(path, contents); };
  };
  std::vector<RefusedFileCase> cases{
      {"one byte of trailing data", bytes(trailing), "continues after the end of the message"},
      {"a boolean byte of 2", bytes(consentOfTwo), "neither 0 nor 1"},
      {"a root of another class", bytes(nrbf_test::ReadSaveTestFile("other_root_class.bin")), "OtherData"},
      {"a file beyond the size cap", bytes(oversized), "larger than"},
      // Reading it fails part-way, as on a bad disk.
      {"a read error",
       [](const std::string& path) { std::filesystem::create_symlink("/proc/self/mem", path); },
       "Input/output error"},
      {"a link that cannot be opened",
       [](const std::string& path) { std::filesystem::create_symlink(path, path); },
       "Too many levels of symbolic links"},
      {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); },
       "not a regular file"},
  };
  // File permissions do not stop the superuser.
  if (::geteuid() != 0) {
    cases.push_back({"no permission to read",
                     [valid](const std::string& path) {
                       WriteFileBytes(path, valid);
                       std::filesystem::permissions(path, std::filesystem::perms::none);
                     },
                     "Permission denied"});
  }
  return cases;
}

// The directory entry itself, a link not followed: the same number is the very same file.
ino_t FileNumberOf(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Each of these files loaded as no record, and the table's first save wrote the starting values
// over it with no word but the path: best times, draw mode, sound and consent were lost. A read
// error even ended every start with an uncaught exception.
TEST_F(SaveSystemTest, ARefusedFileIsKeptAsideWithOneLineSayingWhy) {
  for (const RefusedFileCase& refused : RefusedFileCases()) {
    SCOPED_TRACE(refused.name);
    std::filesystem::remove_all(SavePath());
    std::filesystem::remove_all(DamagedPath());
    std::ofstream(DamagedPath()) << "a file refused before";
    refused.putInPlace(SavePath());
    const ino_t refusedFile = FileNumberOf(SavePath());
    TableGame game({.dataDirectory = directory_.path()});
    // Without a record the consent counts as not given: the player agrees again.
    ASSERT_TRUE(game.GiveConsent());
    game.RunFrames(1);
    EXPECT_EQ(FileNumberOf(DamagedPath()), refusedFile) << "the refused file replaces the older one";
    const auto& log = game.engine().log().lines().entries();
    const auto refusals = std::count_if(log.begin(), log.end(), [&](const std::string& line) {
      return line.find(SavePath()) != std::string::npos && line.find(refused.reason) != std::string::npos;
    });
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(SaveSystem::LoadPlayer(game.engine()).has_value()) << "the first frame saved a new record";
  }
}

TEST_F(SaveSystemTest, AMissingFileIsNoRecordAndNothingIsKeptAside) {
  TableGame game({.dataDirectory = directory_.path()});
  game.RunFrames(1);
  EXPECT_FALSE(std::filesystem::exists(DamagedPath()));
  for (const std::string& line : game.engine().log().lines().entries()) {
    if (line.find("player.ord") != std::string::npos) {
      EXPECT_EQ(line, SavePath()) << "only the save names the file";
    }
  }
}

struct LeftAtTheTemporaryName {
  std::string name;
  std::function<void(const std::string& temporary, const std::string& elsewhere)> putInPlace;
};

// The save opened the temporary file by name and wrote through a link left there: the file the
// link pointed to was replaced by the record, and player.ord became the link.
TEST_F(SaveSystemTest, WhateverStandsAtTheTemporaryNameIsReplacedNeverFollowed) {
  const std::vector<LeftAtTheTemporaryName> cases{
      {"a link to another file",
       [](const std::string& temporary, const std::string& elsewhere) {
         std::ofstream(elsewhere) << "not the record";
         std::filesystem::create_symlink(elsewhere, temporary);
       }},
      {"a link to no file",
       [](const std::string& temporary, const std::string& elsewhere) {
         std::filesystem::create_symlink(elsewhere, temporary);
       }},
      {"the file of a save that never finished",
       [](const std::string& temporary, const std::string& /*elsewhere*/) {
         std::ofstream(temporary) << "half a record";
       }},
  };
  TableGame game({.dataDirectory = directory_.path()});
  game.RunFrames(1);
  const std::string elsewhere = directory_.File("elsewhere");
  for (const LeftAtTheTemporaryName& left : cases) {
    SCOPED_TRACE(left.name);
    std::filesystem::remove(elsewhere);
    left.putInPlace(TemporaryPath(), elsewhere);
    const bool elsewhereExisted = std::filesystem::exists(elsewhere);
    SaveSystem::SavePlayer(game.engine());
    EXPECT_EQ(std::filesystem::exists(elsewhere), elsewhereExisted);
    if (elsewhereExisted) {
      std::ifstream other(elsewhere);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "not the record");
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(SavePath())));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(TemporaryPath())));
    EXPECT_TRUE(SaveSystem::LoadPlayer(game.engine()).has_value());
  }
}

TEST_F(SaveSystemTest, ASaveThatCannotBeWrittenLeavesTheOldFileWhole) {
  const std::vector<std::byte> old = nrbf_test::ReadSaveTestFile("mode3_times65_200.bin");
  WriteFileBytes(SavePath(), old);
  // The save writes beside the file first; a directory in that place makes the write fail,
  // even for a user whom file permissions do not stop.
  std::filesystem::create_directory(SavePath() + ".saving");
  std::ofstream(SavePath() + ".saving/keep") << "not ours";
  TableGame game({.dataDirectory = directory_.path()});
  game.RunFrames(1);
  SaveSystem::SavePlayer(game.engine());
  EXPECT_EQ(ReadFileBytes(SavePath()), old);
  const auto& log = game.engine().log().lines().entries();
  EXPECT_NE(std::find(log.begin(), log.end(), SavePath()), log.end());
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) { return line.starts_with("Cannot save"); }));
}

TEST_F(SaveSystemTest, TwoSavesInARowLeaveOnlyTheSecondRecord) {
  TableGame game({.dataDirectory = directory_.path()});
  game.RunFrames(1);
  Solitaire::tripSplitter = 3;
  SaveSystem::SavePlayer(game.engine());
  Solitaire::tripSplitter = 0;
  SaveSystem::SavePlayer(game.engine());
  const std::optional<ScoreData> loaded = SaveSystem::LoadPlayer(game.engine());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->cardMode1, 1) << "a draw mode of 0 is saved as 1";
  // Nothing is left beside the record but the game's own file.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"game.json", "player.ord"}));
}

// A save that would write the record the file already holds leaves the file as it is, with no
// flush to disk: the first frame's save of an unchanged record cost the start-up a wait on the
// disk. A record that differs, or a file that others may read, is replaced.
TEST_F(SaveSystemTest, ASaveOfTheRecordTheFileHoldsLeavesItAsItIs) {
  TableGame game({.dataDirectory = directory_.path()});
  game.RunFrames(1);
  SaveSystem::SavePlayer(game.engine());
  const auto inodeOf = [this] {
    struct stat status {};
    EXPECT_EQ(::stat(SavePath().c_str(), &status), 0);
    return status.st_ino;
  };
  const ino_t first = inodeOf();
  SaveSystem::SavePlayer(game.engine());
  EXPECT_EQ(inodeOf(), first) << "the same record: not replaced";
  std::filesystem::permissions(SavePath(), std::filesystem::perms::group_read, std::filesystem::perm_options::add);
  SaveSystem::SavePlayer(game.engine());
  const ino_t readable = inodeOf();
  EXPECT_NE(readable, first) << "a file others could read is replaced by one of the user's alone";
  Solitaire::tripSplitter = Solitaire::tripSplitter == 1 ? 3 : 1;
  SaveSystem::SavePlayer(game.engine());
  EXPECT_NE(inodeOf(), readable) << "another record: replaced";
  ASSERT_TRUE(SaveSystem::LoadPlayer(game.engine()).has_value());
  EXPECT_EQ(SaveSystem::LoadPlayer(game.engine())->cardMode1, Solitaire::tripSplitter);
}

TEST_F(SaveSystemTest, ASavedRecordIsCarriedThroughTheNextGame) {
  const std::vector<std::byte> saved = nrbf_test::ReadSaveTestFile("mode3_times65_200.bin");
  WriteFileBytes(SavePath(), saved);
  TableGame game({.dataDirectory = directory_.path()});
  game.FinishDeal();
  EXPECT_EQ(Solitaire::tripSplitter, 3);
  EXPECT_EQ(game.table().deckTrips.size(), 8U);
  EXPECT_FALSE(Solitaire::volume);
  ASSERT_TRUE(game.TapStock());
  const auto& clips = game.engine().playedClips().entries();
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "card1"), 0) << "the sound is off";
  const std::optional<ScoreData> resaved = SaveSystem::LoadPlayer(game.engine());
  ASSERT_TRUE(resaved.has_value());
  ExpectSameRecord(*resaved, {.cardMode1 = 3, .volume = false, .times = {65, 200}, .consent = true, .firstTime = false});
}

}  // namespace
}  // namespace klondike
