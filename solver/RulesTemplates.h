#pragma once

// The templates declared in solver/Rules.h.

namespace klondike::solver {

namespace rules_detail {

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
    for (const auto* pile : {&position.stock, &position.waste}) {
      for (std::size_t at = 0; at < pile->size; ++at) {
        if (rules_detail::GoesUpSafely(position.foundations, (*pile)[at])) {
          const Move move{(*pile)[at], kWastePlace, kFoundationPlace};
          Play(position, move);
          played(move);
          moved = true;
          break;
        }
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
