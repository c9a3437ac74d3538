#pragma once

// The templates declared in solver/Rules.h.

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

}  // namespace rules_detail

template <class Sink>
void PlaySafeFoundationMoves(Position& position, Sink&& played) {
  bool moved = true;
  while (moved) {
    moved = false;
    for (std::uint8_t column = 0; column < kColumnCount; ++column) {
      const Column& cards = position.columns[column];
      if (!cards.empty() && rules_detail::GoesUpSafely(position.foundations, cards.cards.back())) {
        const Move move{cards.cards.back(), column, kFoundationPlace};
        Play(position, move);
        played(move);
        moved = true;
      }
    }
    if (position.IsDrawThree()) {
      continue;
    }
    // The ring's cards are only gathered once some card could go up from it.
    std::optional<std::uint64_t> ring;
    for (int suit = 0; suit < kSuitCount; ++suit) {
      const int built = position.foundations[static_cast<std::size_t>(suit)];
      const Card next = CardOf(suit, built + 1);
      if (built == kCardsPerSuit || !rules_detail::GoesUpSafely(position.foundations, next)) {
        continue;
      }
      if (!ring.has_value()) {
        ring = rules_detail::CardsOf(position.stock) | rules_detail::CardsOf(position.waste);
      }
      if ((*ring >> next & 1U) != 0) {
        const Move move{next, kWastePlace, kFoundationPlace};
        Play(position, move);
        played(move);
        moved = true;
      }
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
