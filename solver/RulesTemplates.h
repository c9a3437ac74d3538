#pragma once

// The templates declared in solver/Rules.h.

#include <bit>

namespace klondike::solver {

namespace rules_detail {

// The cards of a row as a set, one bit a card code.
template <std::size_t Capacity>
[[nodiscard]] std::uint64_t CardsOf(const CardRow<Capacity>& row) {
  std::uint64_t cards = 0;
  for (std::size_t at = 0; at < row.size; ++at) {
    cards |= std::uint64_t{1} << row[at];
  }
  return cards;
}

// An ace, or a two on its ace; or a card whose both foundations of the other colour hold the
// card one lower and whose other foundation of its colour holds the card two lower (see the
// solver's decisions for why such a card is never needed in the columns).
[[nodiscard]] inline bool GoesUpSafely(const std::array<std::uint8_t, kSuitCount>& foundations, Card card) {
  const int value = ValueOf(card);
  const int suit = SuitOf(card);
  if (foundations[static_cast<std::size_t>(suit)] != value - 1) {
    return false;
  }
  if (value <= 2) {
    return true;
  }
  for (int other = 0; other < kSuitCount; ++other) {
    const bool sameColour = IsBlackCard(CardOf(other, 1)) == IsBlackCard(card);
    const int needed = sameColour ? value - 2 : value - 1;
    if (other != suit && foundations[static_cast<std::size_t>(other)] < needed) {
      return false;
    }
  }
  return true;
}

// The cards that go up safely now, one bit a card: at most the next card of each suit.
[[nodiscard]] inline std::uint64_t CardsGoingUpSafely(const std::array<std::uint8_t, kSuitCount>& foundations) {
  std::uint64_t cards = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    const int built = foundations[static_cast<std::size_t>(suit)];
    if (built < kCardsPerSuit && GoesUpSafely(foundations, CardOf(suit, built + 1))) {
      cards |= std::uint64_t{1} << CardOf(suit, built + 1);
    }
  }
  return cards;
}

}  // namespace rules_detail

template <class Sink>
void PlaySafeFoundationMoves(Position& position, Sink&& played) {
  for (bool moved = true; moved;) {
    moved = false;
    // Cards going up only raise the foundations, so a card safe before a move stays safe.
    const std::uint64_t safe = rules_detail::CardsGoingUpSafely(position.foundations);
    if (safe == 0) {
      return;
    }
    for (std::uint8_t column = 0; column < kColumnCount; ++column) {
      const Column& cards = position.columns[column];
      if (!cards.empty() && (safe >> cards.cards.back() & 1U) != 0) {
        const Move move{cards.cards.back(), column, kFoundationPlace};
        Play(position, move);
        played(move);
        moved = true;
      }
    }
    if (position.IsDrawThree()) {
      continue;
    }
    for (std::uint64_t inRing = safe & (rules_detail::CardsOf(position.stock) | rules_detail::CardsOf(position.waste));
         inRing != 0; inRing &= inRing - 1) {
      const Move move{static_cast<Card>(std::countr_zero(inRing)), kWastePlace, kFoundationPlace};
      Play(position, move);
      played(move);
      moved = true;
    }
  }
}

template <class Sink>
void PlayOutColumns(Position& position, Sink&& played) {
  bool moved = true;
  while (moved) {
    moved = false;
    for (std::uint8_t column = 0; column < kColumnCount; ++column) {
      const Column& cards = position.columns[column];
      if (cards.empty()) {
        continue;
      }
      const Card end = cards.cards.back();
      if (position.foundations[static_cast<std::size_t>(SuitOf(end))] == ValueOf(end) - 1) {
        const Move move{end, column, kFoundationPlace};
        Play(position, move);
        played(move);
        moved = true;
      }
    }
  }
}

}  // namespace klondike::solver
