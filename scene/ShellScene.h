#pragma once

namespace platform {
class Scene;
}

namespace klondike {

// Builds the game's shell around the table: the menu button in the top bar, the menu panel
// and the score, privacy and rate-the-app panels it opens (all hidden at start), the questions
// asked before a game in progress is abandoned and before the statistics are reset, the
// first-launch double-tap message, the music, and the object that serves their controls.
// Made after the results, whose score keeper and win panel it binds.
void BuildShell(platform::Scene& scene);

}  // namespace klondike
