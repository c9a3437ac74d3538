#pragma once

#include <string>
#include <string_view>

#include "cards/CardName.h"

namespace klondike::art {

// The suits in the order of the suit letters.
enum class Suit { Clubs, Diamonds, Hearts, Spades };

constexpr int kJack = 11;
constexpr int kQueen = 12;

// The card a face picture shows: its suit and its value, 1 (ace) to 13 (king).
struct CardFace {
  Suit suit = Suit::Clubs;
  int value = 1;
  friend bool operator==(CardFace, CardFace) = default;
};

// The card's name, such as "H10" or "SQ".
[[nodiscard]] std::string CardNameOf(CardFace face);

// The text of a value in the card's corner: "A", "2" … "10", "J", "Q", "K".
[[nodiscard]] std::string_view ValueText(int value);

[[nodiscard]] bool IsRed(Suit suit);

}  // namespace klondike::art
