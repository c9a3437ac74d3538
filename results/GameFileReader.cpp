/*
 * Loads the game's file into the shared settings and statistics, and holds its game for the keeper
 * to take.
 */
#include "results/GameFileReader.h"

#include "results/GameFile.h"

namespace klondike {

void GameFileReader::Awake() {
  std::optional<GameFileContents> contents = GameFile::Load(engine());
  if (!contents.has_value()) {
    return;
  }
  GameFile::settings = contents->settings;
  GameFile::statistics = contents->statistics;
  savedGame_ = std::move(contents->game);
}

}  // namespace klondike
