/*
 * Checks which outcome ReadWholeFile gives for files around its size limit, for a file that
 * reports no size, for a missing path and for a directory. The fixture gives each test an empty
 * directory of its own and removes it afterwards; FileOf fills it with a file of the wanted size.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace platform {
namespace {

class ReadWholeFileTest : public ::testing::Test {
 protected:
  // The directory is named after the running test, so two tests of this fixture don't touch each
  // other's files. It is cleared first in case an earlier run ended before TearDown.
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("klondike-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  [[nodiscard]] std::string FileOf(std::size_t size) const {
    const std::string path = (directory_ / "file").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the path is returned. A second call overwrites the same file.
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    return path;
  }

  std::filesystem::path directory_;
};

struct SizeCase {
  std::size_t fileSize;
  std::size_t largestSize;
  FileContents::Outcome outcome;
};

// The limit is inclusive: 10 bytes pass a limit of 10 and 11 bytes don't.
TEST_F(ReadWholeFileTest, ReadsAFileUpToTheLargestSizeAndRefusesALargerOne) {
  for (const SizeCase& sizes : {
           SizeCase{0, 10, FileContents::Outcome::Read},
           SizeCase{10, 10, FileContents::Outcome::Read},
           SizeCase{11, 10, FileContents::Outcome::Unreadable},
           SizeCase{100'000, 100'000, FileContents::Outcome::Read},
           SizeCase{100'001, 100'000, FileContents::Outcome::Unreadable},
           // A file far smaller than the largest size allowed. The whole largest size was once
           // taken and cleared before each read, which failed outright for a limit this large.
           SizeCase{5'000, std::size_t{1} << 44U, FileContents::Outcome::Read},
       }) {
    const FileContents contents = ReadWholeFile(FileOf(sizes.fileSize), sizes.largestSize);
    EXPECT_EQ(contents.outcome, sizes.outcome) << sizes.fileSize << " bytes of at most " << sizes.largestSize;
    if (sizes.outcome == FileContents::Outcome::Read) {
      EXPECT_EQ(contents.bytes, std::vector<std::byte>(sizes.fileSize, std::byte{'x'}));
    }
  }
}

TEST_F(ReadWholeFileTest, ReadsAllOfAFileThatReportsNoSizeUnlessItHoldsTooMuch) {
  // The kernel's list of this process's mappings reports a size of 0 and holds some kilobytes.
  const FileContents whole = ReadWholeFile("/proc/self/smaps", std::size_t{1} << 24U);
  ASSERT_EQ(whole.outcome, FileContents::Outcome::Read);
  EXPECT_GT(whole.bytes.size(), 4096U);
  EXPECT_EQ(whole.bytes.back(), std::byte{'\n'});

  // The reported size of 0 is within the limit, so the refusal has to come from counting the bytes
  // actually read.
  EXPECT_EQ(ReadWholeFile("/proc/self/smaps", 100).outcome, FileContents::Outcome::Unreadable);
}

TEST_F(ReadWholeFileTest, FindsAMissingFileMissingAndADirectoryUnreadable) {
  EXPECT_EQ(ReadWholeFile((directory_ / "none").string(), 100).outcome, FileContents::Outcome::Missing);
  const FileContents directory = ReadWholeFile(directory_.string(), 100);
  EXPECT_EQ(directory.outcome, FileContents::Outcome::Unreadable);
  EXPECT_EQ(directory.failure, "is not a regular file");
}

}  // namespace
}  // namespace platform
