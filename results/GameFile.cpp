/*
 * Hands finished game text to the platform's whole-file replacement, and on loading reads the
 * bytes under a size limit and passes them to the decoder. A file that exists but cannot be read
 * or decoded goes through KeepAside, so the caller gets the same empty result as for a missing
 * one.
 */
#include "results/GameFile.h"

#include "platform/Engine.h"
#include "platform/Files.h"

namespace klondike {
namespace {

// A history of the longest kept length takes a few megabytes; anything far larger is not ours.
constexpr std::size_t kLargestGameFile = std::size_t{32} << 20U;

}  // namespace

std::string GameFile::PathOf(const platform::Engine& engine) { return engine.PersistentDataPath() + "/game.json"; }

void GameFile::Save(platform::Engine& engine, const std::string& text, platform::Durability durability) {
  if (const std::optional<std::string> failure =
          platform::ReplaceFile(PathOf(engine), std::as_bytes(std::span(text)), durability);
      failure.has_value()) {
    engine.log().Write("Cannot save the game: " + *failure);
  }
}

std::optional<GameFileContents> GameFile::Load(platform::Engine& engine) {
  const std::string path = PathOf(engine);
  platform::FileContents file = platform::ReadWholeFile(path, kLargestGameFile);
  if (file.outcome == platform::FileContents::Outcome::Missing) {
    return std::nullopt;
  }
  // Starts as the reader's own reason; after a good read the decoder's refusal takes its place, so
  // the one log line below serves both failures.
  std::string refusal = std::move(file.failure);
  if (file.outcome == platform::FileContents::Outcome::Read) {
    DecodedGameFile decoded = DecodeGameFile(file.bytes);
    if (decoded.contents.has_value()) {
      return std::move(decoded.contents);
    }
    refusal = std::move(decoded.refusal);
  }
  engine.log().Write("Refused the game file " + path + " (" + refusal + "); " + platform::KeepAside(path));
  return std::nullopt;
}

}  // namespace klondike
