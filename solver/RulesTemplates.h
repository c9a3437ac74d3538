#pragma once

// The templates declared in solver/Rules.h.

#include <algorithm>

#include "solver/CardSet.h"

namespace klondike::solver {

namespace rules_detail {

// Whether the card goes up safely once the card one lower of its suit is up: an ace, a two, or
// a card whose both foundations of the other colour hold the card one lower and whose other
// foundation of its colour holds the card two lower (see the solver's decisions for why such a
// card is never needed in the columns). Its own suit's foundation is not read.
[[nodiscard]] inline bool WouldGoUpSafely(const std::array<std::uint8_t, kSuitCount>& foundations, Card card) {
  const int value = ValueOf(card);
  const auto twinSuit = static_cast<std::size_t>(SuitOf(TwinOf(card)));
  const int lowestOfTheOtherColour =
      IsBlackCard(card) ? std::min(foundations[1], foundations[2]) : std::min(foundations[0], foundations[3]);
  return value <= 2 || (lowestOfTheOtherColour >= value - 1 && foundations[twinSuit] >= value - 2);
}

// The next card of each suit, one bit a card.
[[nodiscard]] inline CardSet CardsFittingTheFoundations(const std::array<std::uint8_t, kSuitCount>& foundations) {
  CardSet cards = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    const int next = foundations[static_cast<std::size_t>(suit)] + 1;
    if (next <= kCardsPerSuit) {
      cards |= SetOf(CardOf(suit, next));
    }
  }
  return cards;
}

// Of the cards fitting the foundations, those that go up safely now, one bit a card.
[[nodiscard]] inline CardSet CardsGoingUpSafely(const std::array<std::uint8_t, kSuitCount>& foundations,
                                                CardSet fitting) {
  CardSet cards = 0;
  for (; fitting != 0; fitting &= fitting - 1) {
    const Card card = LowestCard(fitting);
    if (WouldGoUpSafely(foundations, card)) {
      cards |= SetOf(card);
    }
  }
  return cards;
}

// Whether the column's end card lies on a face-up card, which then takes it.
[[nodiscard]] inline bool EndLiesOnAFaceUpCard(const Column& column) {
  return column.cards.size >= 2 && column.cards.size - 2 >= column.faceDown;
}

}  // namespace rules_detail

template <class Sink>
void PlaySafeFoundationMoves(Position& position, Sink&& played, CardsThatCanComeBack comingBack) {
  // In draw one, the ring loses only the cards that go up from it here.
  CardSet ring = position.IsDrawThree() ? 0 : RingCards(position);
  for (bool moved = true; moved;) {
    moved = false;
    // Cards going up only raise the foundations, so a card safe before a move stays safe.
    const CardSet fitting = rules_detail::CardsFittingTheFoundations(position.foundations);
    const CardSet safe = rules_detail::CardsGoingUpSafely(position.foundations, fitting);
    const CardSet canComeBack = comingBack == CardsThatCanComeBack::GoUp ? fitting : 0;
    if ((safe | canComeBack) == 0) {
      return;
    }
    for (std::uint8_t column = 0; column < kColumnCount; ++column) {
      const Column& cards = position.columns[column];
      if (!cards.empty() && (Holds(safe, cards.cards.back()) ||
                             (Holds(canComeBack, cards.cards.back()) && rules_detail::EndLiesOnAFaceUpCard(cards)))) {
        const Move move{cards.cards.back(), column, kFoundationPlace};
        Play(position, move);
        played(move);
        moved = true;
      }
    }
    for (CardSet inRing = safe & ring; inRing != 0; inRing &= inRing - 1) {
      const Move move{LowestCard(inRing), kWastePlace, kFoundationPlace};
      Play(position, move);
      played(move);
      ring &= ~SetOf(move.card);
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
