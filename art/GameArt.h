#pragma once

#include <string>
#include <string_view>

#include "platform/Catalogue.h"

namespace klondike::art {

// The picture of a card's face: "card/" and the card's name, such as "card/H10".
[[nodiscard]] std::string CardPictureName(std::string_view cardName);

// Registers every picture and sound the game names, all painted and synthesised in code: the
// felt, the cards, the empty places, the focus ring and the shell's icons; the card sounds,
// the fanfare and the music.
void AddGameArt(platform::Catalogue& catalogue);

}  // namespace klondike::art
