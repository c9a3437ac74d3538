#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace klondike {

// Keyboard play on the game object, which carries the table and the touch handler, and its
// focus ring: an outline a little larger than a card, hidden until the first key.
void BuildKeyboardPlay(platform::Scene& scene, platform::GameObject& game);

}  // namespace klondike
