#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "solver/Position.h"

namespace klondike::solver {

// A set of cards, one bit a card code, shared by the move generator and the bound.
using CardSet = std::uint64_t;

inline constexpr int kCardCount = kSuitCount * kCardsPerSuit;
inline constexpr CardSet kEveryCard = (CardSet{1} << kCardCount) - 1;
inline constexpr CardSet kSuitCards = (CardSet{1} << kCardsPerSuit) - 1;
inline constexpr CardSet kAces = CardSet{1} | CardSet{1} << 13U | CardSet{1} << 26U | CardSet{1} << 39U;
inline constexpr CardSet kKings = kAces << 12U;

[[nodiscard]] constexpr CardSet SetOf(Card card) { return CardSet{1} << card; }
[[nodiscard]] constexpr bool Holds(CardSet set, Card card) { return (set >> card & 1U) != 0; }
// The lowest card of a set that holds some, for walking through it.
[[nodiscard]] constexpr Card LowestCard(CardSet cards) { return static_cast<Card>(std::countr_zero(cards)); }

// The cards of one suit by value, bit v-1 for value v, and back.
[[nodiscard]] constexpr CardSet SuitSlice(CardSet cards, int suit) { return cards >> (13U * suit) & kSuitCards; }
[[nodiscard]] constexpr CardSet FromSlice(CardSet values, int suit) { return values << (13U * suit); }

// The cards that may go onto a card of the set in a column: one lower, of the other colour.
[[nodiscard]] constexpr CardSet CardsGoingOnto(CardSet cards) {
  const CardSet red = (SuitSlice(cards, 1) | SuitSlice(cards, 2)) >> 1U;
  const CardSet black = (SuitSlice(cards, 0) | SuitSlice(cards, 3)) >> 1U;
  return FromSlice(red, 0) | FromSlice(black, 1) | FromSlice(black, 2) | FromSlice(red, 3);
}

// For each card, the cards that go onto it in a column.
inline constexpr std::array<CardSet, kCardCount> kCardsGoingOnto = [] {
  std::array<CardSet, kCardCount> cards{};
  for (Card card = 0; card < kCardCount; ++card) {
    cards[card] = CardsGoingOnto(SetOf(card));
  }
  return cards;
}();

// The cards of a row as a set.
template <std::size_t Capacity>
[[nodiscard]] CardSet CardsOf(const CardRow<Capacity>& row) {
  CardSet cards = 0;
  for (std::size_t at = 0; at < row.size; ++at) {
    cards |= SetOf(row[at]);
  }
  return cards;
}

// In draw one, the cards of the stock's ring: those still to draw and those drawn.
[[nodiscard]] inline CardSet RingCards(const Position& position) {
  return CardsOf(position.stock) | CardsOf(position.waste);
}

}  // namespace klondike::solver
