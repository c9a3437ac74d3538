#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klondike::solver {

// A card as one byte: suit (clubs, diamonds, hearts, spades) times 13 plus value less one, so
// that the codes follow the canonical deck order.
using Card = std::uint8_t;
inline constexpr Card kNoCard = 0xFF;
inline constexpr int kSuitCount = 4;
inline constexpr int kColumnCount = 7;
inline constexpr int kCardsPerSuit = 13;

[[nodiscard]] constexpr int SuitOf(Card card) { return card / kCardsPerSuit; }
[[nodiscard]] constexpr int ValueOf(Card card) { return card % kCardsPerSuit + 1; }
[[nodiscard]] constexpr Card CardOf(int suit, int value) { return static_cast<Card>(suit * kCardsPerSuit + value - 1); }
[[nodiscard]] constexpr bool IsBlackCard(Card card) { return SuitOf(card) == 0 || SuitOf(card) == 3; }
// The card of the same value and colour: clubs pair with spades, diamonds with hearts.
[[nodiscard]] constexpr Card TwinOf(Card card) { return CardOf(kSuitCount - 1 - SuitOf(card), ValueOf(card)); }
// A column card takes a card one lower of the other colour.
[[nodiscard]] constexpr bool TakesOnColumn(Card target, Card moving) {
  return ValueOf(moving) == ValueOf(target) - 1 && IsBlackCard(moving) != IsBlackCard(target);
}

[[nodiscard]] std::string NameOfCard(Card card);
[[nodiscard]] std::optional<Card> CardNamed(std::string_view name);

// A short list of cards kept in place, the oldest first.
template <std::size_t Capacity>
struct CardRow {
  std::array<Card, Capacity> cards{};
  std::uint8_t size = 0;

  [[nodiscard]] bool empty() const { return size == 0; }
  [[nodiscard]] Card back() const { return cards[size - 1]; }
  [[nodiscard]] Card operator[](std::size_t index) const { return cards[index]; }
  void push_back(Card card) {
    assert(size < Capacity);
    cards[size++] = card;
  }
  void pop_back() { --size; }
  void clear() { size = 0; }
  void EraseAt(std::size_t index) {
    for (std::size_t at = index + 1; at < size; ++at) {
      cards[at - 1] = cards[at];
    }
    --size;
  }
  [[nodiscard]] std::optional<std::size_t> IndexOf(Card card) const {
    for (std::size_t at = 0; at < size; ++at) {
      if (cards[at] == card) {
        return at;
      }
    }
    return std::nullopt;
  }
};

// A column: its cards deepest first, the first `faceDown` of them face down.
struct Column {
  // Six face-down cards under a whole suit from king to ace is the most a column holds.
  CardRow<20> cards;
  std::uint8_t faceDown = 0;

  [[nodiscard]] bool empty() const { return cards.empty(); }
};

inline constexpr std::size_t kStockSize = 24;

// One table position as the game plays it: the columns in their places, how far each suit's
// foundation is built, and the stock's cycle.
//
// Draw one: `stock` holds the cards not yet drawn in this cycle, next first; `waste` every card
// drawn in this cycle and not played, the playable one last. A recycle makes the waste the new
// stock in drawing order.
// Draw three: the stock was cut into groups of three when the cycle began, the last group
// short; since only the last group is short, `stock` cut from its front in threes gives the
// groups still to come. `waste` is the group on display less the cards played from it, and
// `setAside` the cards of earlier groups left on the waste when the next group was drawn. A
// draw first sets the display aside; a recycle makes the set-aside cards the new stock.
struct Position {
  int drawMode = 1;
  std::array<Column, kColumnCount> columns;
  std::array<std::uint8_t, kSuitCount> foundations{};
  CardRow<kStockSize> stock;
  CardRow<kStockSize> waste;
  CardRow<kStockSize> setAside;

  [[nodiscard]] bool IsDrawThree() const { return drawMode == 3; }
  [[nodiscard]] bool IsWon() const;
  // Every card of the stock cycle is out and every column card face up: the columns then play
  // out to the foundations by themselves, the lowest column end first.
  [[nodiscard]] bool CanFinishByItself() const;
};

// The position the table deals from this deck order (the deck after the shuffle, position 0
// first): column j takes one card in each of the passes 0 to j from the end of the deck, its
// last card face up; the first 24 cards are the stock, first drawn first.
[[nodiscard]] Position DealtPosition(const std::vector<Card>& deckOrder, int drawMode);
[[nodiscard]] std::optional<std::vector<Card>> CardsNamed(const std::vector<std::string>& names);

}  // namespace klondike::solver
