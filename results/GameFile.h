#pragma once

#include <optional>
#include <string>

#include "platform/Files.h"
#include "results/GameFileFormat.h"
#include "results/GameSettings.h"
#include "results/Statistics.h"

namespace platform {
class Engine;
}

namespace klondike {

// The game's own file, "/game.json" beside the player record: what the record has no room for,
// the game in progress, the statistics and the settings of `GameSettings`.
class GameFile {
 public:
  // What the file holds beside the game, for the run: read when a scene is made, before any
  // other component's creation step (`GameFileReader`), and written with every write of the file.
  static inline GameSettings settings;
  static inline Statistics statistics;

  // Written as the player record is: beside the file, flushed to disk and renamed over it, so
  // that the file is always the old one or the new one, whole. A file that cannot be written
  // logs one line and leaves the old one as it was.
  // The text is the file's whole contents, as `EncodeGameFile` makes them.
  static void Save(platform::Engine& engine, const std::string& text,
                   platform::Durability durability = platform::Durability::ThroughPowerLoss);
  // Nothing when the file is missing. A file that cannot be read, or is refused (damaged, of
  // another format, of a newer version, holding a game that cannot be played), is moved to
  // "/game.json.damaged", over an older one, with one log line that says why; nothing either.
  [[nodiscard]] static std::optional<GameFileContents> Load(platform::Engine& engine);

  [[nodiscard]] static std::string PathOf(const platform::Engine& engine);
};

}  // namespace klondike
