#pragma once

namespace platform {
class Scene;
}

namespace klondike {

// Builds the game's scene: the table and its anchors, the card template, the game object with
// the table, the touch handler and their sound player, and the controls, all under the object
// `main`; over them the consent panel, which keeps `main` hidden until the player's consent.
void BuildTableScene(platform::Scene& scene);

}  // namespace klondike
