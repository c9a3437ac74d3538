#pragma once

#include <array>

#include "table/Solitaire.h"

namespace klondike {

// The deal order (the list as it stands after the shuffle) that lays out these columns, each
// deepest card first, and this stock, first drawn first. Column j holds j + 1 cards; cards named
// nowhere fill the places left, in canonical order, at the deep end of each column and then at
// the end of the stock. A card named twice, or a name that is no card, fails the test.
[[nodiscard]] Pile DeckDealing(const std::array<Pile, 7>& columns, const Pile& stock = {});

}  // namespace klondike
