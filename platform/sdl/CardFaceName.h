#pragma once

#include <optional>
#include <string_view>

namespace platform::sdl {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

constexpr int kAce = 1;
constexpr int kJack = 11;
constexpr int kQueen = 12;
constexpr int kKing = 13;

// The card a face picture shows: its suit and its value, 1 (ace) to 13 (king).
struct CardFace {
  Suit suit = Suit::Clubs;
  int value = 1;
  friend bool operator==(CardFace, CardFace) = default;
};

// The card of a face picture name such as "card/H10" or "card/SQ"; nothing for any other name.
[[nodiscard]] std::optional<CardFace> ParseCardFaceName(std::string_view name);

// The text of a value in the card's corner: "A", "2" … "10", "J", "Q", "K".
[[nodiscard]] std::string_view ValueText(int value);

[[nodiscard]] bool IsRed(Suit suit);

}  // namespace platform::sdl
