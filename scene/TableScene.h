#pragma once

#include "scene/RunSettings.h"

namespace platform {
class Scene;
}

namespace klondike {

// Builds the game's scene: the table and its anchors, the card template, the game object with
// the table, the touch handler and their sound player, and the controls, all under the object
// `main`; over them the consent panel, which keeps `main` hidden until the player's consent.
void BuildTableScene(platform::Scene& scene);
// The same with the run's settings: its handler and its deal order. The mouse handler keeps no
// history and has no auto-complete, so the controls that work through the touch handler, and
// keyboard play, are left out.
void BuildTableSceneWith(platform::Scene& scene, const RunSettings& settings);

}  // namespace klondike
