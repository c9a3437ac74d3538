#pragma once

namespace platform {
class Scene;
}

namespace klondike {

// Builds the game's scene: the table and its anchors, the card template, the game object with
// the table, the touch handler and their sound player, and the controls.
void BuildTableScene(platform::Scene& scene);

}  // namespace klondike
