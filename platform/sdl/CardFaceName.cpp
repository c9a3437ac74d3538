/*
 * Turns a face picture's name into a suit and value, and a value back into its corner text. Both
 * directions use one table, so they cannot disagree.
 */
#include "platform/sdl/CardFaceName.h"

#include <array>
#include <string_view>

namespace platform::sdl {

namespace {

constexpr std::string_view kFacePrefix = "card/";
// Ordered by value: the text of value v is at index v - 1.
constexpr std::array<std::string_view, kKing> kValueTexts = {"A", "2", "3",  "4", "5", "6", "7",
                                                             "8", "9", "10", "J", "Q", "K"};

[[nodiscard]] std::optional<Suit> ParseSuit(char letter) {
  switch (letter) {
    case 'C': return Suit::Clubs;
    case 'D': return Suit::Diamonds;
    case 'H': return Suit::Hearts;
    case 'S': return Suit::Spades;
    default: return std::nullopt;
  }
}

[[nodiscard]] std::optional<int> ParseValue(std::string_view text) {
  for (std::size_t index = 0; index < kValueTexts.size(); ++index) {
    if (kValueTexts[index] == text) {
      return static_cast<int>(index) + 1;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<CardFace> ParseCardFaceName(std::string_view name) {
  // At least one suit letter and one value character must follow the prefix, which keeps the
  // indexing below in range. "card/H10" splits into 'H' and "10", giving hearts and 10.
  if (!name.starts_with(kFacePrefix) || name.size() < kFacePrefix.size() + 2) {
    return std::nullopt;
  }
  const std::optional<Suit> suit = ParseSuit(name[kFacePrefix.size()]);
  const std::optional<int> value = ParseValue(name.substr(kFacePrefix.size() + 1));
  if (!suit || !value) {
    return std::nullopt;
  }
  return CardFace{*suit, *value};
}

// A value outside 1 to 13 makes `at` throw `std::out_of_range`.
std::string_view ValueText(int value) { return kValueTexts.at(static_cast<std::size_t>(value - 1)); }

bool IsRed(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }

}  // namespace platform::sdl
