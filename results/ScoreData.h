#pragma once

#include <cstdint>
#include <vector>

namespace klondike {

// The player record kept in the save file.
struct ScoreData {
  // Captures the current draw mode, sound setting, best times, consent and first-launch flag.
  [[nodiscard]] static ScoreData Capture();

  std::int32_t cardMode1 = 1;
  bool volume = true;
  std::vector<std::int32_t> times;
  bool consent = false;
  bool firstTime = true;
};

}  // namespace klondike
