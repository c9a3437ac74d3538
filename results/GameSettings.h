#pragma once

namespace klondike {

// The player's settings that the player record has no room for; the game's own file keeps them.
struct GameSettings {
  bool music = true;
  bool winnableDealsOnly = false;
};

}  // namespace klondike
