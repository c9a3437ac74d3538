#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "results/PlayerRecordFile.h"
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
    const std::optional<ScoreData> loaded = DecodePlayerRecord(nrbf_test::ReadSaveTestFile(file));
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
  const std::optional<ScoreData> loaded = DecodePlayerRecord(EncodePlayerRecord(record));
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
  EXPECT_FALSE(DecodePlayerRecord(bytes).has_value());
  std::vector<std::byte> sizeFarBeyond = sizeThree;
  sizeFarBeyond.back() = std::byte{0xFF};
  ReplaceFirst(bytes, sizeThree, sizeFarBeyond);
  EXPECT_FALSE(DecodePlayerRecord(bytes).has_value());
}

class SaveSystemTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string SavePath() const { return directory_.File("player.ord"); }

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
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.path()), std::filesystem::directory_iterator()), 1);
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
