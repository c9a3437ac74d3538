#pragma once

// The templates declared in solver/Rules.h.

namespace klondike::solver {

namespace rules_detail {

[[nodiscard]] inline bool GoesUpSafely(const Position& position, Card card) {
  const int value = ValueOf(card);
  return value <= 2 && position.foundations[static_cast<std::size_t>(SuitOf(card))] == value - 1;
}

}  // namespace rules_detail

template <class Sink>
void PlaySafeFoundationMoves(Position& position, Sink&& played) {
  bool moved = true;
  while (moved) {
    moved = false;
    for (std::uint8_t column = 0; column < kColumnCount; ++column) {
      const Column& cards = position.columns[column];
      if (!cards.empty() && rules_detail::GoesUpSafely(position, cards.cards.back())) {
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
        if (rules_detail::GoesUpSafely(position, (*pile)[at])) {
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
