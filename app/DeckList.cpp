/*
 * Turns comma-separated text into a deck of 52 card names, or into the reason it is refused. The
 * count is checked first, then each name in turn for being a card and for not being a repeat, and
 * the first fault ends the parsing.
 */
#include "app/DeckList.h"

#include <set>

#include "app/MessageText.h"
#include "cards/CardName.h"

namespace klondike {
namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // For the last part `comma` is npos and substr clips the length to the end of the text. A
    // trailing comma adds an empty part, so 52 names and a comma count as 53.
    parts.push_back(Trimmed(text.substr(start, comma - start)));
    if (comma == std::string_view::npos) {
      return parts;
    }
    start = comma + 1;
  }
}

}  // namespace

ParsedDeck ParseDeckList(std::string_view text) {
  const std::vector<std::string_view> names = SplitAtCommas(text);
  if (names.size() != static_cast<std::size_t>(kDeckSize)) {
    return {std::nullopt, "a deck needs 52 card names, got " + std::to_string(names.size())};
  }
  std::vector<std::string> deck;
  std::set<std::string_view> seen;
  for (std::size_t position = 0; position < names.size(); ++position) {
    const std::string_view name = names[position];
    if (!CanonicalIndexOf(name).has_value()) {
      return {std::nullopt, "position " + std::to_string(position) + ": " + QuotedForMessage(name) + " is not a card name"};
    }
    if (!seen.insert(name).second) {
      return {std::nullopt, "position " + std::to_string(position) + ": " + std::string(name) + " is given twice"};
    }
    // Copied, since the views only point into the caller's text.
    deck.emplace_back(name);
  }
  return {std::move(deck), {}};
}

}  // namespace klondike
