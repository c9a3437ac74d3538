/*
 * Turns suits and values into names, text and colour by indexing the tables kSuits and kValues, so
 * the order of Suit must match kSuits.
 */
#include "art/CardFace.h"

#include <cstddef>

namespace klondike::art {

std::string CardNameOf(CardFace face) {
  return klondike::CardNameOf(kSuits.at(static_cast<std::size_t>(face.suit)), face.value);
}

// Values count from 1 and the table from 0, so an ace reads entry 0.
std::string_view ValueText(int value) { return kValues.at(static_cast<std::size_t>(value - 1)); }

bool IsRed(Suit suit) { return !IsBlack(std::string(kSuits.at(static_cast<std::size_t>(suit)))); }

}  // namespace klondike::art
