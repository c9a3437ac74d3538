/*
 * Connects the record's encoding with the file on disk. Saving captures the current state, encodes
 * it and replaces the file; loading reads the file, decodes it and either returns the record or
 * logs the reason and sets the file aside. Failures end in a log line, not in an error for the
 * caller.
 */
#include "results/SaveSystem.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "results/PlayerRecordFile.h"

namespace klondike {
namespace {

// A save file is a few hundred bytes; anything far larger is not one of ours.
constexpr std::size_t kLargestSaveFile = std::size_t{1} << 20U;

}  // namespace

std::string SaveSystem::PathOf(const platform::Engine& engine) { return engine.PersistentDataPath() + "/player.ord"; }

void SaveSystem::SavePlayer(platform::Engine& engine) {
  const std::string path = PathOf(engine);
  const std::vector<std::byte> bytes = EncodePlayerRecord(ScoreData::Capture());
  engine.log().Write(path);
  if (const std::optional<std::string> failure = platform::ReplaceFile(path, bytes); failure.has_value()) {
    engine.log().Write("Cannot save the player record: " + *failure);
  }
}

std::optional<ScoreData> SaveSystem::LoadPlayer(platform::Engine& engine) {
  const std::string path = PathOf(engine);
  platform::FileContents file = platform::ReadWholeFile(path, kLargestSaveFile);
  // Before the first save there is no file, so this case is neither logged nor set aside.
  if (file.outcome == platform::FileContents::Outcome::Missing) {
    return std::nullopt;
  }
  // Starts as the reason the read failed and is replaced when the bytes were read but not decoded,
  // so the log line below fits both cases.
  std::string refusal = std::move(file.failure);
  if (file.outcome == platform::FileContents::Outcome::Read) {
    DecodedPlayerRecord decoded = DecodePlayerRecord(file.bytes);
    if (decoded.record.has_value()) {
      return std::move(decoded.record);
    }
    refusal = std::move(decoded.refusal);
  }
  engine.log().Write("Refused the player record " + path + " (" + refusal + "); " + platform::KeepAside(path));
  return std::nullopt;
}

}  // namespace klondike
