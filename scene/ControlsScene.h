#pragma once

namespace platform {
class Scene;
}

namespace klondike {

class UserInput;

// Builds the controls of the table: the undo control in the bottom bar, the auto-complete
// button and the play-a-card message (both hidden at start). Gives the touch handler the
// objects it shows and hides. A game without a touch handler (a mouse game) has none of them.
void BuildControls(platform::Scene& scene, UserInput* handler);

}  // namespace klondike
