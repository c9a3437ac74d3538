#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/LocalAdverts.h"

namespace platform {
class Engine;
}

namespace klondike {

// Which handler plays the table: the touch handler, or the mouse handler in its place.
enum class InputHandler { Touch, Mouse };

// What a run is started with, from its command line or a test: the same for every scene built
// in the run.
struct RunSettings {
  InputHandler handler = InputHandler::Touch;
  // For repeatable runs: every deal uses this order instead of a shuffle.
  std::optional<std::vector<std::string>> deck;
  // For repeatable runs: the seed of every shuffle; none seeds them from the clock.
  std::optional<std::uint64_t> seed;
  platform::AdvertAvailability adverts = platform::AdvertAvailability::Ready;
};

// Seeds the engine's shuffles and gives it the advert service the settings ask for; the scene
// takes the rest of the settings as it is built.
void SetUpEngine(platform::Engine& engine, const RunSettings& settings);

}  // namespace klondike
