#pragma once

namespace platform {
class Scene;
}

namespace klondike {

class UserInput;

// Builds the controls of the table: the undo control in the bottom bar, the auto-complete
// button and the play-a-card message (both hidden at start), and the object that serves the
// buttons. Gives the touch handler the objects it shows and hides. Without a touch handler (a
// mouse game) only the controls that do not work through it are built.
void BuildControls(platform::Scene& scene, UserInput* handler);

}  // namespace klondike
