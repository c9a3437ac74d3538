#pragma once

#include "platform/LocalAdverts.h"

namespace platform {
class Scene;
}

namespace klondike {

class UserInput;

// Builds the advert controller with what decides when adverts show, and the hint and reveal
// controls in the bottom bar. The helps are the touch handler's: a game without one (a mouse
// game) has no help controls.
void BuildAdverts(platform::Scene& scene, const UserInput* touchHandler);

// The local advert service's settings for this game: its placements, the banner's strip the
// layout keeps free and the screen its full-screen adverts cover.
[[nodiscard]] platform::LocalAdvertSettings AdvertServiceSettings(platform::AdvertAvailability availability);

}  // namespace klondike
