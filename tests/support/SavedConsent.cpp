/*
 * Writes a player record with the consent given into a data directory that has none yet.
 */
#include "tests/support/SavedConsent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "results/PlayerRecordFile.h"

namespace klondike {

void SaveConsentUnlessSaved(const std::filesystem::path& directory, std::int32_t drawMode, bool firstLaunch) {
  const std::filesystem::path path = directory / "player.ord";
  // symlink_status does not follow links, so even a dangling link at this path counts as a save
  // file and stays.
  if (std::filesystem::exists(std::filesystem::symlink_status(path))) {
    return;
  }
  std::filesystem::create_directories(directory);
  const std::vector<std::byte> bytes =
      EncodePlayerRecord({.cardMode1 = drawMode, .volume = true, .times = {}, .consent = true, .firstTime = firstLaunch});
  // A failed save marks the test as failed but does not stop it.
  if (const std::optional<std::string> failure = platform::ReplaceFile(path.string(), bytes); failure.has_value()) {
    ADD_FAILURE() << "cannot save the consent in " << directory << ": " << *failure;
  }
}

}  // namespace klondike
