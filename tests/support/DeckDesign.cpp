/*
 * Works a wanted layout back into a deck order. The names the test left out become filler in
 * canonical order, consumed through one shared iterator: columns first, from left to right, then
 * the stock. Finally the columns are written into the list from its end.
 */
#include "tests/support/DeckDesign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cards/CardName.h"

namespace klondike {
namespace {

constexpr std::size_t kStockSize = 24;

Pile UnnamedCards(const std::array<Pile, 7>& columns, const Pile& stock) {
  std::set<std::string> named(stock.begin(), stock.end());
  std::size_t count = stock.size();
  for (const Pile& column : columns) {
    named.insert(column.begin(), column.end());
    count += column.size();
  }
  for (const std::string& name : named) {
    if (!CanonicalIndexOf(name).has_value()) {
      ADD_FAILURE() << name << " is no card";
    }
  }
  // The set keeps one copy of a repeated name while count adds up each mention, so the two differ
  // only when a name recurs.
  if (named.size() != count) {
    ADD_FAILURE() << "a card is named twice in the designed deal";
  }
  Pile unnamed;
  for (const std::string& name : GenerateDeck()) {
    if (!named.contains(name)) {
      unnamed.push_back(name);
    }
  }
  return unnamed;
}

}  // namespace

Pile DeckDealing(const std::array<Pile, 7>& columns, const Pile& stock) {
  Pile filler = UnnamedCards(columns, stock);
  auto nextFiller = filler.begin();
  std::array<Pile, 7> dealt;
  for (std::size_t column = 0; column < columns.size(); ++column) {
    const std::size_t length = column + 1;
    if (columns[column].size() > length) {
      ADD_FAILURE() << "column " << column << " holds " << length << " cards";
      return {};
    }
    // Filler goes in before the named cards, so those end up on top: column 3 with two named cards
    // gets two fillers beneath them.
    for (std::size_t count = columns[column].size(); count < length; ++count) {
      dealt[column].push_back(*nextFiller++);
    }
    dealt[column].insert(dealt[column].end(), columns[column].begin(), columns[column].end());
  }
  if (stock.size() > kStockSize) {
    ADD_FAILURE() << "the stock holds " << kStockSize << " cards";
    return {};
  }
  Pile order(kDeckSize);
  std::copy(stock.begin(), stock.end(), order.begin());
  std::copy(nextFiller, filler.end(), order.begin() + static_cast<std::ptrdiff_t>(stock.size()));
  // The deal takes the last name of the list for each column in turn, pass after pass.
  std::size_t position = order.size();
  // Pass 0 writes the deepest cards: with 52 cards, column 0 gets index 51 and column 6 index 45.
  // Pass 1 starts at column 1 with index 44.
  for (std::size_t pass = 0; pass < columns.size(); ++pass) {
    for (std::size_t column = pass; column < columns.size(); ++column) {
      order[--position] = dealt[column][pass];
    }
  }
  return order;
}

}  // namespace klondike
