#include "cards/CardName.h"

#include <algorithm>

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

std::optional<int> ValueOfText(std::string_view valueText) {
  const auto found = std::ranges::find(kValues, valueText);
  if (found == kValues.end()) {
    return std::nullopt;
  }
  return static_cast<int>(found - kValues.begin()) + 1;
}

std::optional<int> CanonicalIndexOf(std::string_view name) {
  if (name.empty()) {
    return std::nullopt;
  }
  const auto suit = std::ranges::find(kSuits, name.substr(0, 1));
  const std::optional<int> value = ValueOfText(name.substr(1));
  if (suit == kSuits.end() || !value.has_value()) {
    return std::nullopt;
  }
  return static_cast<int>(suit - kSuits.begin()) * static_cast<int>(kValues.size()) + (*value - 1);
}

bool IsBlack(const std::optional<std::string>& suit) { return suit == "C" || suit == "S"; }

bool AreAlternatingColours(const std::optional<std::string>& first, const std::optional<std::string>& second) {
  return IsBlack(first) != IsBlack(second);
}

}  // namespace klondike
