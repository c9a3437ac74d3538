/*
 * Turns card names into numbers and back, with the deck order of kSuits and kValues as the common
 * ground. GenerateDeck builds the names in that order, and CanonicalIndexOf computes the same
 * position from the letters alone, so the two must change together. Text that names no card gives
 * an empty result.
 */
#include "cards/CardName.h"

#include <algorithm>
#include <cassert>

namespace klondike {

std::vector<std::string> GenerateDeck() {
  std::vector<std::string> deck;
  deck.reserve(kDeckSize);
  for (std::string_view suit : kSuits) {
    for (std::string_view value : kValues) {
      deck.push_back(std::string(suit) + std::string(value));
    }
  }
  return deck;
}

const std::string& NameAtCanonicalIndex(int index) {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = GenerateDeck();
  assert(index >= 0 && index < kDeckSize);
  return names[static_cast<std::size_t>(index)];
}

std::string CardNameOf(std::string_view suit, int value) {
  std::string name(suit);
  switch (value) {
    case 1:
      return name + "A";
    case 11:
      return name + "J";
    case 12:
      return name + "Q";
    case 13:
      return name + "K";
    default:
      return name + std::to_string(value);
  }
}

namespace {

// By the letters rather than by comparing with each value text: every snapshot reads a whole deck
// of names. Inline, so that the index of a card name reads its value without a call.
inline std::optional<int> ValueOfLetters(std::string_view valueText) {
  // The only value text of two characters, so it is tested before the length check refuses the
  // rest.
  if (valueText == "10") {
    return 10;
  }
  if (valueText.size() != 1) {
    return std::nullopt;
  }
  switch (const char letter = valueText.front()) {
    case 'A': return kAce;
    case 'J': return 11;
    case 'Q': return 12;
    case 'K': return kKing;
    default:
      // Starts at '2', so the text "1" is refused: an ace is written only as A.
      if (letter >= '2' && letter <= '9') {
        return letter - '0';
      }
      return std::nullopt;
  }
}

}  // namespace

std::optional<int> ValueOfText(std::string_view valueText) { return ValueOfLetters(valueText); }

std::optional<int> CanonicalIndexOf(std::string_view name) {
  if (name.empty()) {
    return std::nullopt;
  }
  // Every suit is one letter.
  const auto suit = std::find(kSuits.begin(), kSuits.end(), std::string_view(name.data(), 1));
  const std::optional<int> value = ValueOfLetters(name.substr(1));
  if (suit == kSuits.end() || !value.has_value()) {
    return std::nullopt;
  }
  // H10 is suit 2 and value 10, so 2 * 13 + 9 = 35.
  return static_cast<int>(suit - kSuits.begin()) * static_cast<int>(kValues.size()) + (*value - 1);
}

bool IsBlack(const std::optional<std::string>& suit) { return suit == "C" || suit == "S"; }

bool AreAlternatingColours(const std::optional<std::string>& first, const std::optional<std::string>& second) {
  return IsBlack(first) != IsBlack(second);
}

}  // namespace klondike
