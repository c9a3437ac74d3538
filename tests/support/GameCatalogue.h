#pragma once

#include "art/GameArt.h"
#include "platform/Catalogue.h"

namespace klondike {

// The pictures and sounds the game registers.
[[nodiscard]] inline const platform::Catalogue& GameCatalogue() {
  static const platform::Catalogue catalogue = [] {
    platform::Catalogue games;
    art::AddGameArt(games);
    return games;
  }();
  return catalogue;
}

}  // namespace klondike
