#pragma once

namespace platform {
class Scene;
}

namespace klondike {

// Which handler plays the table: the touch handler, or the mouse handler in its place.
enum class InputHandler { Touch, Mouse };

// Builds the game's scene: the table and its anchors, the card template, the game object with
// the table, the touch handler and their sound player, and the controls, all under the object
// `main`; over them the consent panel, which keeps `main` hidden until the player's consent.
void BuildTableScene(platform::Scene& scene);
// The same with the given handler. The mouse handler keeps no history and has no auto-complete,
// so the controls that work through the touch handler, and keyboard play, are left out.
void BuildTableSceneWith(platform::Scene& scene, InputHandler handler);

}  // namespace klondike
