#pragma once

#include "art/GameArt.h"
#include "platform/Catalogue.h"

namespace platform::sdl::testing {

// The pictures and sounds the game registers.
[[nodiscard]] inline const Catalogue& GameCatalogue() {
  static const Catalogue catalogue = [] {
    Catalogue games;
    klondike::art::AddGameArt(games);
    return games;
  }();
  return catalogue;
}

}  // namespace platform::sdl::testing
