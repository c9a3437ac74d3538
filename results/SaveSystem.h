#pragma once

#include <optional>
#include <string>

#include "results/ScoreData.h"

namespace platform {
class Engine;
}

namespace klondike {

// Writes the player record to "/player.ord" in the private data directory and reads it back.
class SaveSystem {
 public:
  // Never leaves a damaged file: the record is written beside the file, flushed to disk and
  // renamed over it. A save that cannot be written logs one line and leaves the old file as it
  // was.
  static void SavePlayer(platform::Engine& engine);
  // No record when the file is missing, cannot be read or cannot be decoded. A file that is there
  // but refused is moved to "/player.ord.damaged", over an older one, so that the next save does
  // not write over it, and one log line says why it was refused.
  [[nodiscard]] static std::optional<ScoreData> LoadPlayer(platform::Engine& engine);

  [[nodiscard]] static std::string PathOf(const platform::Engine& engine);
};

}  // namespace klondike
